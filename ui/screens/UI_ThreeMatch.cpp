/*
 * Turns what the match engine reports (moves, scores, goals, collected pieces) into texts, tweens
 * and pooled objects on the stage HUD. What it has to know about the stage it asks through the
 * link callbacks, which fall back to defaults when unset. StartUI shows the screen and fills in
 * the localized texts, while UI_Init clears whatever the last stage left running. Score texts and
 * flying pieces are taken from ObjectPool and returned when their animation ends, and a serial
 * number stops flights that have been cleared while in the air.
 */
#include "ui/screens/UI_ThreeMatch.h"

#include <algorithm>
#include <cmath>

#include "core/BaseRestore.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/Prefab.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/Text_Ani.h"
#include "ui/screens/Anim_Text.h"
#include "ui/screens/GoalItem.h"

using namespace engine;

namespace {

constexpr Color Rgba(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

// the UI canvas is in pixels; the motions below are given in the units of a canvas two high
constexpr float kHudUnit = UIRoot::manualHeight / 2;

void Play(const std::string& clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}

// Grows t to the given scale, brings it back to 1 and then runs done. Killing the old tweens and
// resetting the scale come first, so a pulse that interrupts another starts from 1 and not from a
// half-grown size. SetTarget ties the sequence to t, which is what the DOKill of the next pulse
// goes by.
void Pulse(Transform* t, float to, float up, float down, std::function<void()> done = {}) {
    t->DOKill();
    t->localScale = Vector3::one();
    auto seq = Tweens::Sequence();
    seq.Append(t->DOScale(to, up)).Append(t->DOScale(1, down));
    if (done) seq.AppendCallback(std::move(done));
    seq.SetTarget(t);
}

}  // namespace

UI_ThreeMatch::TextColors UI_ThreeMatch::ColorsOf(ColorType color) {
    switch (color) {
        case ColorType::RED: return {Rgba(255, 40, 40), Rgba(125, 20, 20)};
        case ColorType::YELLOW: return {Rgba(255, 255, 0), Rgba(125, 125, 0)};
        case ColorType::GREEN: return {Rgba(16, 228, 16), Rgba(8, 114, 8)};
        case ColorType::BLUE: return {Rgba(0, 160, 255), Rgba(0, 80, 125)};
        case ColorType::PURPLE: return {Rgba(255, 0, 255), Rgba(125, 0, 125)};
        case ColorType::ORANGE: return {Rgba(255, 125, 0), Rgba(125, 60, 0)};
        default: return {Rgba(255, 255, 255), Rgba(56, 58, 58)};
    }
}

// Converts from the match camera to the UI camera. If either is missing, the point passes through
// with only its z set to 0.
Vector3 UI_ThreeMatch::BoardToHud(Vector3 p) {
    auto* gm = GameManager::Instance;
    auto* root = UIRoot::Find();
    if (gm && gm->MatchCamera && root && root->uiCamera()) p = Camera::ConvertPoint(*gm->MatchCamera, *root->uiCamera(), p);
    p.z = 0;
    return p;
}

// The reverse of BoardToHud, except that z is left as the conversion gives it.
Vector3 UI_ThreeMatch::HudToBoard(Vector3 p) {
    auto* gm = GameManager::Instance;
    auto* root = UIRoot::Find();
    if (gm && gm->MatchCamera && root && root->uiCamera()) p = Camera::ConvertPoint(*root->uiCamera(), *gm->MatchCamera, p);
    return p;
}

// ---------------------------------------------------------------- life cycle

void UI_ThreeMatch::Awake() {
    Instance = this;
    m_GameState = GAMESTATE::ThreeMatch;
    if (m_StartButton) m_StartButton->SetActive(false);
    if (m_EndButton) m_EndButton->SetActive(false);
}

void UI_ThreeMatch::Start() {
    auto* pool = ObjectPool::Instance;
    // The flag is raised only when a pool exists, so a call made without one does not use up the
    // single run.
    if (!pool || m_PoolsMade) return;
    m_PoolsMade = true;
    pool->CreatePool(PF_GetMissionItem, 50);
    pool->CreatePool(PF_ScoreText, 50);
    // the pool keeps at least 90 score labels: a big cascade should not build them mid-play
    std::vector<GameObject*> taken;
    // Holding all the labels at once forces the pool to come up with 90 different ones; taking and
    // returning them one by one could hand out the same one again. Scale zero keeps them unseen
    // until they go back two seconds later.
    for (int i = 0; i < 90; ++i)
        if (GameObject* g = pool->GetObject(PF_ScoreText, BannerParent ? BannerParent : transform())) {
            g->transform()->localScale = Vector3::zero();
            taken.push_back(g);
        }
    Tweens::DelayedCall(2, [taken] {
        for (GameObject* g : taken) ObjectPool::Return(g);
    });
}

void UI_ThreeMatch::OnEnable() {
    // the top ad banner lands with the ad manager
}

void UI_ThreeMatch::OnDisable() {
    ClearMissionItemAnim();
    if (skipLabel) skipLabel->SetActive(false);
}

void UI_ThreeMatch::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UI_Base::OnDestroy();
}

void UI_ThreeMatch::StartUI() {
    if (ThreeMatch_Obj) ThreeMatch_Obj->SetActive(true);
    GameMgr = GameManager::Instance;
    auto* tables = TableDataManager::Instance();
    if (skipLabelText && tables) skipLabelText->SetText(tables->GetLocalizeText(371));
    if (UI_JellyMonText && tables)
        if (auto* l = UI_JellyMonText->GetComponent<UILabel>()) l->SetText(tables->GetLocalizeText(kJellyMonHintRow));
    if (rankText && tables) rankText->SetText(tables->GetLocalizeText(58));
}

void UI_ThreeMatch::EndUI() {
    if (ThreeMatch_Obj) ThreeMatch_Obj->SetActive(false);
}

void UI_ThreeMatch::JellyMon_Select(bool on) {
    if (UI_Block) UI_Block->SetActive(on);
    if (UI_JellyMonText) UI_JellyMonText->SetActive(on);
}

void UI_ThreeMatch::UI_Init() {
    BoosterInit();
    CashItemInit();
    for (int i = 0; i < 4; ++i) CashItemUpdate(i);
    CashUseCnt = {};
    if (UI_Block) UI_Block->SetActive(false);
    if (UI_JellyMonText) UI_JellyMonText->SetActive(false);
    ClearMissionItemAnim();
    // a booster scene, the time machine or a free piece of the last stage ends here, whatever
    // state it was in
    for (const Coroutine& c : m_BoosterRoutines) StopCoroutine(c);
    m_BoosterRoutines.clear();
    // The routines were stopped above, so none of them goes on using the object once it is back in
    // the pool. An object that is already inactive is not returned again.
    if (m_SceneObject && m_SceneObject->activeSelf()) ObjectPool::Return(m_SceneObject);
    m_SceneObject = nullptr;
    m_BoosterScene = false;
    ClearSelection();
    SelectCashItemObject = nullptr;
    ++m_FreePieceSerial;
    m_FreePiece = {};
    m_FreePieceFlying = false;
    // ButtonClick ignores every press while this or TimeMachineState is set, so both must be down
    // before the new stage can be played.
    freeCoinRewardState = false;
    FreeCoinSetting();
    MovesAnimationSetting(false);
    StopTimeMachineUIAnim();
    TimeMachineState = false;
}

// ---------------------------------------------------------------- moves

void UI_ThreeMatch::MoveLimitSetting(int movesLeft) {
    if (!MoveLabel) return;
    // The new number is written only after the pulse, 0.1 s later, so the label grows with the old
    // count. The limit is below 6: 5 moves give the bigger pulse and the fast loop, 6 moves the
    // normal ones.
    Pulse(MoveLabel->transform(), movesLeft < 6 ? 1.8f : 1.6f, 0.07f, 0.03f, [this, movesLeft] {
        MoveLabel->SetText(std::to_string(movesLeft));
        MovesAnimationSetting(movesLeft < 6);
    });
}

void UI_ThreeMatch::StartMovesLoop(float scaleDuration, float rotateDuration) {
    if (!MovesGroup) return;
    // The loops are endless, so the old pair has to go before a new one starts, or they would pile
    // up on the same transform. Starting from scale 1 and -4 degrees sets the near end of each
    // swing: 1 to 1.08, and -4 to 4 degrees.
    MovesScale.Kill();
    MovesRotate.Kill();
    MovesGroup->localScale = Vector3::one();
    MovesGroup->localRotationZ = -4;
    MovesScale = MovesGroup->DOScale(1.08f, scaleDuration).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    MovesRotate = MovesGroup->DOLocalRotate(4, rotateDuration).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

void UI_ThreeMatch::MovesAnimationSetting(bool fast) {
    // Bonus time takes the calm branch even when fast is asked for. With the default loop time of
    // 2, one scale leg lasts 0.1 s fast against 1 s calm, and one swing 0.2 s against 2 s.
    if (fast && State() != MatchState::BonusTime) {
        StartMovesLoop(MovesAnimationLoopTime * 0.05f, MovesAnimationLoopTime * 0.1f);
        auto c = ColorsOf(ColorType::RED);
        if (MoveLabel) {
            MoveLabel->SetColor(c.text);
            MoveLabel->SetEffect(TextEffect::Outline, c.effect, {2, 2});
        }
    } else {
        StartMovesLoop(MovesAnimationLoopTime * 0.5f, MovesAnimationLoopTime);
        if (MoveLabel) {
            MoveLabel->SetColor(MovesColor);
            MoveLabel->SetEffect(TextEffect::Outline, MovesEffectColor, {2, 2});
        }
    }
}

void UI_ThreeMatch::MoveWarning() {
    Banner(PF_MoveWarning, -1, 2.0f);
    Invoke("MoveWarning_Sound", 0.5f, [this] { MoveWarning_Sound(); });
}

void UI_ThreeMatch::MoveWarning_Sound() { Play("5move_reminder"); }

// ---------------------------------------------------------------- score

void UI_ThreeMatch::ScoreUIInit() {
    // Hidden at the start because ScoreUpdate reveals only stars that are not yet active.
    for (GameObject* s : {Star1, Star2, Star3})
        if (s) s->SetActive(false);
    if (ScoreGauge) ScoreGauge->fillAmount = 0;
    if (ScoreLabel) ScoreLabel->SetText("0");
    const ::Stage* st = CSD();
    // A third-star score of 0 would be a division by zero below.
    if (!st || st->scoreStar3 == 0 || !Score1_trm || !Score2_trm || !Score3_trm) return;
    // Distances are measured from x = -68. With the third mark at x = 34, w is 102: a first star
    // at half the third star's score sits at 102 * 0.5 - 68 = -17, and Start3_Gauge_Percent
    // becomes 102 / 136 = 0.75, the fill at which the gauge reaches the third mark.
    float w = Score3_trm->localPosition.x + 68;
    Start1_Score_Percent = (float)st->scoreStar1 / (float)st->scoreStar3;
    Score1_trm->localPosition.x = w * Start1_Score_Percent - 68;
    Start2_Score_Percent = (float)st->scoreStar2 / (float)st->scoreStar3;
    Score2_trm->localPosition.x = w * Start2_Score_Percent - 68;
    Start3_Gauge_Percent = w / 136;
}

void UI_ThreeMatch::ScoreUpdate(int64_t score) {
    if (State() == MatchState::GameClear) return;
    if (ScoreLabel)
        Pulse(ScoreLabel->transform(), 1.2f, 0.07f, 0.03f, [this, score] { ScoreLabel->SetText(std::to_string(score)); });
    const ::Stage* st = CSD();
    if (!st || st->scoreStar3 == 0) return;
    float x = (float)score / (float)st->scoreStar3;
    // Pops a star in at double size and shrinks it to 1. A star already showing is skipped, so
    // later updates do not replay the pop, and none is hidden again here.
    auto reveal = [](GameObject* star, bool on) {
        if (!star || !on || star->activeSelf()) return;
        star->SetActive(true);
        star->transform()->localScale = {2, 2, 2};
        star->transform()->DOScale(1, 0.3f).SetEase(Ease::InQuad);
    };
    reveal(Star1, x >= Start1_Score_Percent);
    reveal(Star2, x >= Start2_Score_Percent);
    reveal(Star3, x >= 1);
    // Scales the score to the third mark: with Start3_Gauge_Percent at 0.75, half of the third
    // star's score fills 0.375. Scores far beyond it stop at a full gauge.
    if (ScoreGauge) ScoreGauge->fillAmount = std::min(1.f, x * Start3_Gauge_Percent);
}

void UI_ThreeMatch::ScoreText(int points, Vector3 world, ColorType color) {
    auto* pool = ObjectPool::Instance;
    if (!pool) return;
    GameObject* g = pool->GetObject(PF_ScoreText, BannerParent ? BannerParent : transform());
    if (!g) return;
    auto* label = g->GetComponent<UILabel>();
    auto c = ColorsOf(color);
    if (label) {
        label->SetText(std::to_string(points));
        // These colours are opaque, which also undoes the fade to 0 that a reused label ended its
        // last run with.
        label->SetColor(c.text);
        label->applyGradient = true;
        label->gradientTop = Color::white();
        label->gradientBottom = c.effect;
        label->SetEffect(TextEffect::Outline, Color::white(), {2, 2});
    }
    Transform* t = g->transform();
    // A pooled label may still carry tweens from its last use, and they would fight the new ones.
    // The colour tween hangs on the label and not on the transform, so it is killed separately;
    // the cast matters because a base part of an object can have another address than the object.
    t->DOKill();
    if (label) Tweens::Kill(static_cast<IHasColor*>(label));
    t->SetPosition(BoardToHud(world));
    t->localScale = Vector3::zero();
    auto seq = Tweens::Sequence();
    // Timeline: growth until 0.5 s, settling until 0.8 s, then a 2 s wait, so the label goes back
    // to the pool at 2.8 s. The inserted parts run alongside: the rise from 0.5 to 0.9 s and the
    // fade from 0.7 to 1.0 s. The height to rise to is read while the sequence is built, so
    // SetPosition has to come before it.
    seq.Append(t->DOScale(1.2f, 0.5f).SetEase(Ease::OutCubic))
        .Append(t->DOScale(1, 0.3f).SetEase(Ease::Linear))
        .AppendInterval(2)
        .Insert(0.5f, t->DOMoveY(t->position().y + 0.1f * kHudUnit, 0.4f).SetEase(Ease::OutQuad));
    if (label) seq.Insert(0.7f, label->DOFade(0, 0.3f));
    seq.AppendCallback([g] { ObjectPool::Return(g); });
    seq.SetTarget(t);
}

// ---------------------------------------------------------------- goals

void UI_ThreeMatch::MissionInit(const std::vector<MissionInfo>& shown) {
    int stage = link.stageIndex ? link.stageIndex() : 0;
    if (link.screenView) link.screenView("ThreeMatch Screen " + std::to_string(stage));
    // Numbers above 10000 show only their last digit behind an S: 10003 becomes "S 3", while 250
    // stays "250".
    if (Stage) Stage->SetText(stage > 10000 ? "S " + std::to_string(stage % 10) : std::to_string(stage));
    // Hiding all slots first keeps a stage with fewer goals from showing leftovers of the one
    // before.
    for (GoalItem* g : m_ListGoalItem)
        if (g) g->gameObject->SetActive(false);
    int jam = link.jamRemain ? link.jamRemain() : 0;
    for (size_t i = 0; i < shown.size() && i < m_ListGoalItem.size(); ++i) {
        GoalItem* g = m_ListGoalItem[i];
        if (!g) continue;
        g->gameObject->SetActive(true);
        g->SetInfo(shown[i], (int)i, (int)shown.size(), jam);
    }
}

void UI_ThreeMatch::MissionUpdate(int slot, const MissionInfo& shown) {
    if (slot < 0 || slot >= (int)m_ListGoalItem.size() || !m_ListGoalItem[slot]) return;
    GoalItem* g = m_ListGoalItem[slot];
    g->m_Info = shown;
    if (shown.type == MissionType::Jam) {
        int jam = link.jamRemain ? link.jamRemain() : 0;
        // A percentage done: a jam value of 40 with a count of 10 gives 30 * 100 / 40 = 75.
        // Multiplying before dividing keeps the integer division from dropping to 0, and a jam
        // value of 0 shows 0 instead of dividing by it.
        g->SetLabel(jam == 0 ? 0 : (jam - shown.count) * 100 / jam, true);
    } else {
        g->SetLabel(shown.count, false);
    }
    Transform* t = g->transform();
    Pulse(t, 1.4f, 0.1f, 0.05f);
}

// Flies a pooled sprite from target to a goal slot: an optional pop, a rocking phase for candy
// bars, then a curve moved on once per frame. arrival runs on landing, or at once when no sprite
// can be had; a flight that is cleared on the way ends without calling it.
Routine UI_ThreeMatch::GetMissionItemAnim(GameObject* target, int slot, MissionKind kind, int sequence, bool scale,
                                          std::function<void()> arrival) {
    auto* pool = ObjectPool::Instance;
    // Remembered at the start and compared in each frame of the flight; ClearMissionItemAnim
    // changes the member to call off all flights begun before.
    int serial = m_FlightSerial;
    UISprite* spr = nullptr;
    if (pool) {
        if (GameObject* g = pool->GetObject(PF_GetMissionItem, BannerParent ? BannerParent : transform()))
            spr = g->GetComponent<UISprite>();
    }
    if (!spr) {  // nothing to fly: the goal still counts
        if (arrival) arrival();
        co_return;
    }
    Transform* t = spr->transform();
    t->localScale = Vector3::one();
    // Listed so that ClearMissionItemAnim can take the sprite back while it is still in the air.
    LoadedMissionItemTemps.push_back(spr);

    struct Bar {
        int type;
        const char* sprite;
        Vector3 scale, offset;
    };
    // In each row the offset is 0.36 for every unit of scale above 1, to the right and down: a
    // scale of 3 by 2 gives 0.72 and -0.36. A new row should keep to this, or the flight starts
    // off the bar's place.
    static const Bar kBars[] = {
        {61, "CandybarSet_RV2", {1, 2, 1}, {0, -0.36f, 0}}, {67, "CandybarSet_RV6", {2, 3, 1}, {0.36f, -0.72f, 0}},
        {69, "CandybarSet_R2", {2, 1, 1}, {0.36f, 0, 0}},   {73, "CandybarSet_R4", {2, 2, 1}, {0.36f, -0.36f, 0}},
        {79, "CandybarSet_R6", {3, 2, 1}, {0.72f, -0.36f, 0}},
    };
    const Bar* bar = nullptr;
    int barType = link.candyBarType && target ? link.candyBarType(target) : 0;
    for (const Bar& b : kBars)
        if (b.type == barType) bar = &b;
    float base = spr->width();
    spr->SetSpriteName(bar ? bar->sprite : GoalItem::GetMissionSpriteName(kind));
    Vector3 barScale = bar ? bar->scale : Vector3::one();
    t->localScale = barScale;

    Vector3 start = target ? target->transform()->position() : Vector3{};
    if (bar) start = start + bar->offset;
    Vector3 first = BoardToHud(start);
    // Without a valid slot the end stays at the start: the piece flies a loop back to where it
    // came from and still calls arrival.
    Vector3 end = first;
    if (slot >= 0 && slot < (int)m_ListGoalItem.size() && m_ListGoalItem[slot])
        end = m_ListGoalItem[slot]->transform()->position();
    end.z = 0;
    // Control point of the curve: halfway in height, but at a random x up to one kHudUnit to
    // either side, so pieces from the same spot fan out.
    Vector3 middle{Random::Range(-1.f, 1.f) * kHudUnit, (first.y + end.y) / 2, 0};
    // Later pieces of a batch start slower and trail behind: sequence 0 begins at 0.025, 5 at
    // 0.010, and from 9 on at 0. Even those arrive, since the speed grows every frame.
    float speed = std::max(0.f, 0.025f - 0.003f * (float)sequence);
    float progress = 0;
    t->localRotationZ = 0;
    t->SetPosition(first);
    (void)base;

    if (scale) {
        // Out and back take 0.4 s, but the wait below covers only the growth, so the piece is
        // still shrinking when the next phase begins.
        t->DOScale(1.5f, 0.2f).SetLoops(2, LoopType::Yoyo);
        co_await WaitForSeconds{0.2f};
    }
    if (bar) {
        t->DOScale(barScale * 1.1f, 0.3f);
        // Six turns of 0.1 s and a closing 0.1 s scale make up the 0.7 s waited for below.
        auto rock = Tweens::Sequence();
        for (int i = 0; i < 3; ++i) rock.Append(t->DOLocalRotate(-10, 0.1f)).Append(t->DOLocalRotate(10, 0.1f));
        rock.Append(t->DOScale(barScale, 0.1f));
        rock.SetTarget(t);
        co_await WaitForSeconds{0.7f};
    }
    while (true) {
        // Checked before the sprite is touched: after a clear it may already be back in the pool
        // and in use for something else.
        if (serial != m_FlightSerial || !spr->gameObject->activeSelf()) co_return;  // cleared meanwhile
        speed += Time::deltaTime * 0.01f;
        progress += speed;
        t->localRotationZ = progress * 360;
        float u = 1 - progress;
        // A quadratic Bezier curve: at progress 0.5 the weights are 0.25 for the start, 0.5 for
        // the control point and 0.25 for the end.
        Vector3 p = first * (u * u) + middle * (2 * u * progress) + end * (progress * progress);
        t->SetPosition(p);
        if (progress > 1) break;
        co_await NextFrame{};
    }
    t->DOKill();
    ObjectPool::Return(spr->gameObject);
    if (arrival) arrival();
    // Searched for only now, because other flights add and remove entries while this one is in the
    // air and a position noted at the start would not hold.
    auto it = std::find(LoadedMissionItemTemps.begin(), LoadedMissionItemTemps.end(), spr);
    if (it != LoadedMissionItemTemps.end()) LoadedMissionItemTemps.erase(it);
}

void UI_ThreeMatch::ClearMissionItemAnim() {
    auto* pool = ObjectPool::Instance;
    if (!pool || LoadedMissionItemTemps.empty()) return;
    // Running flights see the change the next time they resume and stop; flights begun later take
    // the new number and are not affected.
    ++m_FlightSerial;
    // With the pool inactive the sprites are only hidden. They stay in the list, so a later call
    // can still return them.
    if (!pool->gameObject->activeInHierarchy()) {
        for (UISprite* s : LoadedMissionItemTemps) s->gameObject->SetActive(false);
        return;
    }
    for (UISprite* s : LoadedMissionItemTemps) ObjectPool::Return(s->gameObject);
    LoadedMissionItemTemps.clear();
}

// ---------------------------------------------------------------- banners

void UI_ThreeMatch::Banner(const Prefab* prefab, int index, float restoreAfter) {
    auto* pool = ObjectPool::Instance;
    if (!pool) return;
    GameObject* g = pool->GetObject(prefab, BannerParent ? BannerParent : transform());
    if (!g) return;
    // A reused banner keeps the placement of its last showing, so position and scale are set anew.
    g->transform()->localPosition = Vector3::zero();
    g->transform()->localScale = Vector3::one();
    // Only one of the two arguments counts: a Text_Ani banner uses index, a BaseRestore banner
    // uses restoreAfter. Callers pass -1 or 0 for the one that does not apply.
    if (auto* ani = g->GetComponent<Text_Ani>()) {
        ani->SetTextAni(index);
    } else if (auto* restore = g->GetComponent<BaseRestore>()) {
        restore->SetRestoreTime(restoreAfter);
    }
}

void UI_ThreeMatch::ComboText(int combo) {
    static const char* kSounds[] = {"compose_well_done", "compose_perfect", "compose_victory",
                                    "compose_fantastic", "compose_amazing", "compose_follow me"};
    if (combo <= 3) return;
    // Combo 4 gives index 0 and combo 9 gives 5, the last sound; longer combos stay at 5. Index 6
    // of the same prefab is used by ShufflingText.
    int index = std::min(combo, 9) - 4;
    Banner(PF_ComboText, index, 0);
    Play(kSounds[index]);
}

void UI_ThreeMatch::ShufflingText() { Banner(PF_ComboText, 6, 0); }

void UI_ThreeMatch::BonusTime() {
    Banner(PF_BonusTime, -1, 1.1f);
    if (showLeftMove && showLeftMove() && Stage)
        if (const ::Stage* st = CSD()) Stage->SetText(Stage->text() + " LeftMove : " + std::to_string(st->limit_Move));
}

void UI_ThreeMatch::TruckAbilityText(int ability) {
    static const char* const kSprites[] = {"move plus", "score plus", "bonus plus"};
    auto* pool = ObjectPool::Instance;
    if (!pool || !PF_Anim_Text || ability < 0 || ability > 2) return;
    auto* banner = pool->GetObject<Anim_Text>(PF_Anim_Text, BannerParent ? BannerParent : transform());
    if (!banner) return;
    banner->transform()->localPosition = {0, 160, 0};
    banner->SetSprite(kSprites[ability]);
    if (auto* s = SoundManager::Instance()) s->PlayEffect("plus");
}

// ---------------------------------------------------------------- buttons

void UI_ThreeMatch::ButtonClick(GameObject* clicked) {
    if (!clicked || TimeMachineState || freeCoinRewardState) return;
    auto* pm = Popup_Manager::instance;
    // A popup that is still waiting to be shown blocks too, so a quick second press cannot push
    // another on top.
    if (pm && (pm->IsOpen() || pm->IsShowPending())) return;
    auto* gm = GameManager::Instance;
    bool touch = !gm || gm->m_isTouch;
    const std::string& name = clicked->name;
    // The board is at rest: no step is running and no two pieces are being swapped.
    bool waiting = Step() == StepType::Wait && !Swapping();
    if (name == "Pause") {
        // Pause also works once the stage is cleared, even if the board is not at rest.
        if (touch && (waiting || State() == MatchState::GameClear)) Popup_Manager::INSTANCE()->Popup_Push(17);
    } else if (name.rfind("CashItem", 0) == 0 && name.size() == 9) {
        if (link.isTutorial && link.isTutorial()) return;
        if (!touch || BoosterBusy()) return;
        // The ninth character is the button's number from 1: "CashItem1" gives 0 and "CashItem4"
        // gives 3, while "CashItem5" gives 4 and is turned away below.
        int index = name[8] - '1';
        if (index < 0 || index > 3) return;
        // While one booster is aimed, pressing a different one matches neither branch and does
        // nothing; the aimed one has to be put away first.
        if ((int)SelectCashItem == index) {
            CashItemSelect(-1);  // pressing the aimed booster again puts it away
        } else if (SelectCashItem == CashItem::None) {
            SelectCashItemObject = clicked;
            CashItemSelect(index);
        }
    } else if (name == "RankButton") {
        if (touch && waiting) Popup_Manager::INSTANCE()->Popup_Push(47);
    } else if (name == "Button_Start") {
        if (Step() == StepType::Wait && link.startGameTest) {
            link.startGameTest();
            Play("play_click");
        }
    } else if (name == "Button_End") {
        if (Step() == StepType::Wait && link.failTest) link.failTest();
    }
}
