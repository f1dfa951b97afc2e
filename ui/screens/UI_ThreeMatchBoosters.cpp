// The booster half of the stage HUD: the four booster buttons (locks, counts, selection), the
// short scene at the tapped cell before the board ability, the time machine, and the two
// in-stage videos (free coins, a free special piece).
#include <algorithm>

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/Prefab.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/LegacyAnimation.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SkeletonAnimation.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "match/abilities/AbilityManager.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/Item.h"
#include "platform/AttributionSdk.h"
#include "platform/Settings.h"
#include "services/ads/UnifiedAdManager.h"
#include "ui/popups/ItemBuyPop.h"
#include "ui/popups/NoticePop.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/UI_ThreeMatch.h"
#include "ui/widgets/WidgetAnimator.h"

using namespace engine;

namespace {

// SetLift adds this to a widget's depth and later takes it off, so 5 becomes 1006 and then 5
// again. For depths from 0 to 1000 the lifted range starts at 1001, which is how kLiftLimit tells
// lifted widgets from resting ones.
constexpr int kLift = 1001;  // the pressed booster button draws above the block
constexpr int kLiftLimit = 1000;

void Play(const std::string& clip) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect(clip);
}

GameData* Data() { return GameManager::Instance ? &GameManager::Instance->m_GameData : nullptr; }

// A missing save, a bad index and a short count list all read as owning none.
int Owned(int i) {
    GameData* d = Data();
    return d && i >= 0 && i < (int)d->MyItemCnt.size() ? d->MyItemCnt[i] : 0;
}

void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

template <class V>
GameObject* At(const V& list, int i) {
    return i >= 0 && i < (int)list.size() ? list[i] : nullptr;
}

UnifiedAdManager* Ads() { return UnifiedAdManager::instance; }
// False also while there is no ad manager, so code that has just seen it true uses Ads() without
// another null check.
bool RewardReady() { return Ads() && Ads()->RewardAdReady(); }
bool CoolingDown() {
    auto* time = TimeManager::Instance();
    return time && time->freecoinchk;
}

// a booster scene's place: its offset from the cell in HUD pixels
struct SceneRow {
    Vector3 offset;
    float hitAfter;  // seconds into the scene when the ability goes off
};
// the time machine's scene keeps its own place on the HUD, over the board's middle
const Vector3 kTimeMachineScenePos{0, 60, 0};

// Rows are read by the booster's number, so they keep the order of the prefabs in Co_BoosterScene
// and of kNames in BoosterToken.
const SceneRow kScenes[3] = {{{200, -100, 0}, 0.55f}, {{0, 15, 0}, 0.35f}, {{0, 15, 0}, 0.35f}};

// the configured attribution token of a board booster's use
std::string BoosterToken(UI_ThreeMatch::CashItem b) {
    static const char* const kNames[3] = {"Hammer", "CrossBomb", "ColorThunder"};
    int i = (int)b;
    if (i < 0 || i > 2) return "";
    auto tokens = Settings::GetStringMap("adjustBoosterTokens");
    auto it = tokens.find(kNames[i]);
    return it == tokens.end() ? "" : it->second;
}

}  // namespace

// ---------------------------------------------------------------- buttons and locks

void UI_ThreeMatch::BoosterInit() {
    activatedBooster = {};
    for (GameObject* g : CashItemBooster) Show(g, false);
}

// The unlock is kept in the preferences and mirrored in the game data. With an unlock stage of 10,
// a stage value of 9 leaves the cover as it was stored and 10 removes it for good.
void UI_ThreeMatch::CashItemInit() {
    const int cleared = Keys::CurrentStage.Get();
    GameData* d = Data();
    for (int i = 0; i < 4; ++i) {
        // covers are only ever taken off
        if (cleared >= kUnlockStage[i]) {
            Keys::ItemCovers(i).Set(false);
            if (d) d->CashItemCover[i] = false;
        }
        Show(At(CashItemCovers, i), Keys::ItemCovers(i).Get());
        Show(At(CashItemEffect, i), false);
    }
}

// Hides the number and the plus first, then shows at most one of them. A covered button returns
// early with neither, so the cover has to be set before this call, as TutorialCashItemInit does.
void UI_ThreeMatch::CashItemUpdate(int i) {
    UILabel* count = i >= 0 && i < (int)List_CashItemLabel.size() ? List_CashItemLabel[i] : nullptr;
    GameObject* plus = At(List_CashItemPlus, i);
    if (count) count->gameObject->SetActive(false);
    Show(plus, false);
    GameObject* cover = At(CashItemCovers, i);
    if (cover && cover->activeSelf()) return;
    int n = Owned(i);
    if (n <= 0) {
        Show(plus, true);
    } else if (count) {
        count->gameObject->SetActive(true);
        count->SetText(std::to_string(n));
    }
}

void UI_ThreeMatch::TutorialCashItemInit(int i) {
    Show(At(CashItemEffect, i), true);
    Show(At(CashItemCovers, i), false);
    CashItemUpdate(i);
}

// activatedBooster is read without a bounds check, so i has to be 0 to 3; CashItemSelect tests
// that range before it asks.
bool UI_ThreeMatch::OwnsOrGranted(int i) const { return Owned(i) > 0 || activatedBooster[i]; }

// ---------------------------------------------------------------- selection

void UI_ThreeMatch::SetLift(bool up) {
    if (!SelectCashItemObject) return;
    // Inactive children are lifted too, so one that appears during the selection keeps the same
    // order. The limit test makes a repeated call change nothing: a widget already at 1006 isn't
    // raised again.
    for (UIWidget* w : SelectCashItemObject->GetComponentsInChildren<UIWidget>(true)) {
        if (up && w->depth <= kLiftLimit) w->depth += kLift;
        else if (!up && w->depth > kLiftLimit) w->depth -= kLift;
    }
}

void UI_ThreeMatch::ClearSelection() {
    SetLift(false);
    SelectCashItem = CashItem::None;
    Show(UI_Block, false);
    if (link.setTouchState) link.setTouchState(TouchState::Switching);
}

void UI_ThreeMatch::CashItemSelect(int c) {
    if (Step() != StepType::Wait || c == (int)SelectCashItem || TimeMachineState || m_BoosterScene) return;
    if (c == -1) {
        ClearSelection();
        return;
    }
    if (c < 0 || c > 3) return;
    if (OwnsOrGranted(c)) {
        SelectCashItem = (CashItem)c;
        if (link.setTouchState) link.setTouchState(TouchState::CashItemUse);
        // The three board boosters need a cell, so the block comes up with the button above it and
        // the choice waits for CashItemUse. The time machine needs no cell and opens popup 46
        // instead.
        if (c < 3) {
            Show(UI_Block, true);
            SetLift(true);
        } else {
            Popup_Manager::INSTANCE()->Popup_Push(46);
        }
        return;
    }
    auto* pm = Popup_Manager::INSTANCE();
    // The tapped booster is handed to the popup before the push, so it is already set when popup
    // 15 opens.
    if ((int)pm->popup_list.size() > 15 && pm->popup_list[15])
        if (auto* buy = pm->popup_list[15]->GetComponent<ItemBuyPop>()) buy->itemkind = c;
    pm->Popup_Push(15);
}

// ---------------------------------------------------------------- use

void UI_ThreeMatch::CashItemUse(Board* cell) {
    if (!cell || BoosterBusy()) return;
    const CashItem b = SelectCashItem;
    if (b == CashItem::None || b == CashItem::TimeMachine) return;
    // The lightning needs a coloured piece. A tap on an empty or colourless cell is turned down
    // before anything is spent, and the booster stays selected.
    if (b == CashItem::Lightning && (!cell->m_Item || cell->m_Item->m_Color == ColorType::None)) return;
    // the board stays untouchable and the booster selected until its ability has started
    m_BoosterScene = true;
    if (link.setTouchState) link.setTouchState(TouchState::NotTouch);
    m_BoosterRoutines.push_back(StartCoroutine(C0_CashItemUse(cell, b)));
    // m_BoosterScene is already true here, so this charges for the booster but leaves the
    // selection alone; Co_BoosterScene clears it later.
    CashItemUseApply();
}

void UI_ThreeMatch::CashItemUseApply() {
    int i = (int)SelectCashItem;
    if (i >= 0 && i < 4) {
        if (activatedBooster[i]) {  // the free use of this stage goes first
            activatedBooster[i] = false;
            Show(At(CashItemBooster, i), false);
        } else if (GameData* d = Data(); d && i < (int)d->MyItemCnt.size()) {
            // Without a free use, one is taken from the owned count in memory and in the
            // preferences. From 3 owned it stores and shows 2; from 1 it stores 0 and the plus
            // comes back.
            d->MyItemCnt[i] -= 1;
            Keys::MyItem(i).Set(d->MyItemCnt[i]);
            CashItemUpdate(i);
            Show(At(CashItemEffect, i), false);
        }
    }
    // The time machine gets here with no board scene running, so its selection ends at this point.
    if (!m_BoosterScene) ClearSelection();
}

Routine UI_ThreeMatch::C0_CashItemUse(Board* cell, CashItem booster) {
    // The use is counted and reported after the scene has finished, so a routine stopped halfway
    // adds neither.
    co_await Co_BoosterScene(cell, booster);
    CashUseCnt[(int)booster] += 1;
    SendBoosterEvent(booster);
}

Routine UI_ThreeMatch::Co_BoosterScene(Board* cell, CashItem booster) {
    // The number indexes tables of three, so None and the time machine may not get here;
    // CashItemUse turns both away.
    const int i = (int)booster;
    const Prefab* prefabs[3] = {PF_Cash_Hammer, PF_Cash_Bomb, PF_Cash_Thunder};
    GameObject* scene = nullptr;
    if (auto* pool = ObjectPool::Instance; pool && prefabs[i])
        scene = pool->GetObject(prefabs[i], BannerParent ? BannerParent : transform());
    LegacyAnimation* clip = scene ? scene->GetComponent<LegacyAnimation>() : nullptr;
    m_SceneObject = scene;
    if (scene) {
        Transform* t = scene->transform();
        t->localScale = Vector3::one();
        Vector3 at = BoardToHud(cell->GetBoardPos());
        // The cell's place is set first and the offset is added to the local position afterwards,
        // which puts the hammer 200 to the right of the cell and 100 below it.
        t->SetPosition(at);
        t->localPosition = t->localPosition + kScenes[i].offset;
        t->localPosition.z = 0;
        if (clip) clip->Play();
    }
    // The wait doesn't depend on the scene object, so the ability still goes off when the pool or
    // the prefab is missing.
    co_await WaitForSeconds{kScenes[i].hitAfter};

    if (auto* am = AbilityManager::Get()) {
        auto none = [] {};
        if (booster == CashItem::Hammer) StartCoroutine(am->Hammer(cell, none));
        else if (booster == CashItem::Bomb) StartCoroutine(am->CrossBomb(cell, none));
        else StartCoroutine(am->ColorThunder(cell, none));
    }
    // the ability has started: plain swapping again
    m_BoosterScene = false;
    ClearSelection();

    // The hammer's clip may outlast its hit, so its scene goes back to the pool once the clip
    // stops. The other two are returned as soon as the ability has been started.
    if (booster == CashItem::Hammer && clip) co_await WaitUntil{[clip] { return !clip->isPlaying(); }};
    if (scene) ObjectPool::Return(scene);
}

void UI_ThreeMatch::SendBoosterEvent(CashItem booster) {
    std::string token = BoosterToken(booster);
    if (!token.empty()) AttributionSdk::TrackEvent(token);
}

// ---------------------------------------------------------------- time machine

void UI_ThreeMatch::CashItemTimeMachineUse() {
    if (SelectCashItem != CashItem::TimeMachine || TimeMachineState) return;
    // Stays true until the ability calls back. Until then a second start is barred and
    // CashItemSelect refuses changes, so SelectCashItem still names the time machine when
    // CashItemUseApply reads it.
    TimeMachineState = true;
    m_BoosterRoutines.push_back(StartCoroutine(C0_TimeMachineUse()));
}

Routine UI_ThreeMatch::C0_TimeMachineUse() {
    co_await TimeMachineScene();
    CashUseCnt[3] += 1;
}

Routine UI_ThreeMatch::TimeMachineScene() {
    GameObject* scene = nullptr;
    if (auto* pool = ObjectPool::Instance; pool && PF_TimeMachine) scene = pool->GetObject(PF_TimeMachine, BannerParent ? BannerParent : transform());
    m_SceneObject = scene;
    Transform* t = scene ? scene->transform() : nullptr;
    if (t) {
        t->localPosition = kTimeMachineScenePos;
        if (auto* skeleton = scene->GetComponent<SkeletonAnimation>()) skeleton->SetAnimation(0, "pocket_watch_jelly", false);
        // The watch shrinks from 200 to 80 in 1 s while the ticks take 0.5 + 0.5 + 0.3 = 1.3 s, so
        // it rests at its final size for 0.3 s before the effect.
        t->localScale = {200, 200, 1};
        t->DOScale(80, 1);
    }
    Play("timebomb_ticking");
    co_await WaitForSeconds{0.5f};
    Play("timebomb_ticking");
    co_await WaitForSeconds{0.5f};
    Play("timebomb_ticking");
    co_await WaitForSeconds{0.3f};

    Vector3 at = HudToBoard(t ? t->position() : Vector3{});
    at.z = -3;  // the stars fly in front of the board
    if (auto* fx = EffectManager::Instance) fx->CashItemEffect(at);
    if (auto* am = AbilityManager::Get()) {
        // Unlike the board boosters, the time machine is charged when its ability calls back, not
        // when the scene begins.
        StartCoroutine(am->TimeMachine(at, [this] {
            TimeMachineState = false;
            CashItemUseApply();
        }));
    }
    if (t) t->DOShakePosition(0.36f, 10, 40, 90, true);
    if (auto* s = SoundManager::Instance()) s->StopEffect("timebomb_ticking");
    Play("lightning");
    // As long as the shake, so the watch isn't pooled while it still moves.
    co_await WaitForSeconds{0.36f};
    if (scene) ObjectPool::Return(scene);
}

void UI_ThreeMatch::DoTimeMachineUIAnim() {
    Show(timeMachineRoationLight, true);
    // The old pulse is stopped and the scale put back to 1 first, or a second call would start
    // from a half-grown size. The new pulse swings between 1 and 1.12, 0.45 s each way, until it
    // is killed.
    m_TimeMachinePulse.Kill();
    if (!timeMachineScale) return;
    timeMachineScale->localScale = Vector3::one();
    m_TimeMachinePulse = timeMachineScale->DOScale(1.12f, 0.45f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

void UI_ThreeMatch::StopTimeMachineUIAnim() {
    Show(timeMachineRoationLight, false);
    m_TimeMachinePulse.Kill();
    if (timeMachineScale) timeMachineScale->localScale = Vector3::one();
}

// ---------------------------------------------------------------- free coins

void UI_ThreeMatch::FreeCoinSetting() {
    // Three looks follow: ready and not cooling runs the animation, ready but cooling shows the
    // timer, and with no video ready both the effect and the timer are hidden.
    const bool ready = RewardReady(), cooling = CoolingDown();
    if (ready && !cooling) {
        freecoindisplay();
        return;
    }
    if (freecoinAnimator) {
        freecoinAnimator->SetBool("IDLE_STOP", true);
        freecoinAnimator->SetBool("IDLE_ANI", false);
    }
    if (freecoineffect) freecoineffect->gameObject->SetActive(false);
    if (freecointime) freecointime->gameObject->SetActive(ready && cooling);
}

void UI_ThreeMatch::freecoindisplay() {
    if (freecoinAnimator) {
        freecoinAnimator->SetBool("IDLE_ANI", true);
        freecoinAnimator->SetBool("IDLE_STOP", false);
    }
    if (freecoineffect) freecoineffect->gameObject->SetActive(true);
    if (freecointime) freecointime->gameObject->SetActive(false);
}

void UI_ThreeMatch::freecointimedisplay(const std::string& text) {
    if (freecointime) freecointime->SetText(text);
}

void UI_ThreeMatch::freecoinclick() {
    if (BoosterBusy() || freeCoinRewardState) return;
    if (auto* gm = GameManager::Instance; gm && !gm->m_isTouch) return;
    const bool ready = RewardReady();
    if (ready && !CoolingDown()) {
        InGameAdsClick = true;
        // OnClickFreeCashItemButton may have left its callback here, and a coin video would then
        // also drop a free piece.
        Ads()->adRewardResult = nullptr;
        Ads()->ShowRewardVideo("InGame");
        return;
    }
    if (ready) return;  // cooling down
    auto* pm = Popup_Manager::INSTANCE();
    if ((int)pm->popup_list.size() > 33 && pm->popup_list[33])
        if (auto* notice = pm->popup_list[33]->GetComponent<NoticePop>()) {
            auto* tables = TableDataManager::Instance();
            notice->notice_setting(tables ? tables->GetLocalizeText(199) : "", nullptr, "notice");
        }
    pm->popup_index = 33;
    pm->Popup_Push(33);
}

void UI_ThreeMatch::GoldSetting(int amount) {
    GameData* d = Data();
    if (!d) return;
    d->MyGold += amount;
    Keys::MyGold.Set(d->MyGold);
}

// ---------------------------------------------------------------- free special piece

void UI_ThreeMatch::OnClickFreeCashItemButton() {
    // The free piece takes over a board cell, so the video starts only when there is no tutorial,
    // booster, selection, popup or earlier free piece in the way and the board is waiting.
    if (link.isTutorial && link.isTutorial()) return;
    if (freeCoinRewardState || BoosterBusy() || SelectCashItem != CashItem::None) return;
    auto* pm = Popup_Manager::instance;
    if (pm && (pm->IsOpen() || pm->IsShowPending())) return;
    if (!RewardReady() || Step() != StepType::Wait) return;
    Ads()->adRewardResult = [this] { GetThreematchAdResult(); };
    Ads()->ShowRewardVideo("FreeCashItem");
}

void UI_ThreeMatch::GetThreematchAdResult() {
    std::vector<Board*> cells = link.normalItemBoards ? link.normalItemBoards(1) : std::vector<Board*>{};
    if (cells.empty() || !cells[0] || freeCoinRewardState) return;
    Board* cell = cells[0];
    const ItemType type = (ItemType)Random::Range(2, 7);
    Item* piece = cell->CreateItem(type, type == ItemType::Rainbow ? ColorType::None : ColorType::Rnd);
    if (!piece) return;
    piece->transform()->SetPosition({0, 0, piece->transform()->position().z});
    // the cell is held for the piece: no swap, burst or fall takes it meanwhile
    cell->m_ItemBrusting = true;
    cell->m_DropAnim = true;
    // The colour is read back from the created piece, since Rnd may have been asked for; the
    // popup's picture and the piece generated on landing then agree. The serial ties the piece to
    // the current stage.
    m_FreePiece = {piece->gameObject, cell, type, piece->m_Color, m_FreePieceSerial};
    freeCoinRewardState = true;
    OneButtonPopup::TitleIndex = 18;
    OneButtonPopup::NoticeIndex = -1;
    OneButtonPopup::Count = 1;
    OneButtonPopup::ImageName = GetItemTypeToSpritName(type, piece->m_Color);
    OneButtonPopup::OKButtonAction = [this] { FreePieceFlight(); };
    Popup_Manager::INSTANCE()->Popup_Push(41);
    if (auto* gm = GameManager::Instance) gm->m_adsRewardchk = true;
}

void UI_ThreeMatch::FreePieceFlight() {
    if (!m_FreePiece.picture || m_FreePieceFlying) return;
    m_FreePieceFlying = true;
    // A copy is needed because the landing callback empties m_FreePiece before it uses the cell
    // and the picture.
    PendingPiece p = m_FreePiece;
    Transform* t = p.picture->transform();
    Vector3 to = p.cell->GetBoardPos();
    to.z -= 1;
    auto seq = Tweens::Sequence();
    // The piece grows to 2 by 0.4 s and shrinks back to 1 by 0.8 s, while the move takes the same
    // 0.8 s, so the callback runs just as it lands.
    seq.Append(t->DOScale(2, 0.4f).SetEase(Ease::OutCubic))
        .Insert(0.4f, t->DOScale(1, 0.4f).SetEase(Ease::InCubic))
        .Insert(0, t->DOMove(to, 0.8f).SetEase(Ease::Linear))
        .AppendCallback([this, p] {
            m_FreePieceFlying = false;
            m_FreePiece = {};
            freeCoinRewardState = false;
            // The flags above are reset before this test, so the HUD is unlocked in either case,
            // but a piece from an earlier stage leaves the new board alone.
            if (p.serial != m_FreePieceSerial) return;  // a new stage began meanwhile
            ObjectPool::Return(p.picture);
            p.cell->m_ItemBrusting = false;
            p.cell->m_DropAnim = false;
            p.cell->GenItem(p.type, p.color, 0, false, false, false);
            p.cell->m_MatchingCheck = true;
            if (link.setStep) link.setStep(StepType::Matching);
        });
    seq.SetTarget(t);
}

std::string UI_ThreeMatch::GetItemTypeToSpritName(ItemType type, ColorType color) {
    // The rainbow's name carries no colour. Otherwise a bomb of colour value 3 gives
    // "item_03_bomb"; the fixed 0 expects one-digit values, and a type without a suffix gives an
    // empty name.
    if (type == ItemType::Rainbow) return "item_rainbow";
    const char* suffix = nullptr;
    switch (type) {
        case ItemType::Line_X: suffix = "_line_x"; break;
        case ItemType::Line_Y: suffix = "_line_y"; break;
        case ItemType::Line_C: suffix = "_line_c"; break;
        case ItemType::Bomb: suffix = "_bomb"; break;
        default: return "";
    }
    return "item_0" + std::to_string((int)color) + suffix;
}

void UI_ThreeMatch::Update() {
    // popup 41 closed some other way than its OK button: the piece still flies in, so the
    // HUD never stays locked
    if (!m_FreePiece.picture || m_FreePieceFlying) return;
    auto* pm = Popup_Manager::instance;
    // A pending popup counts as well, so the piece doesn't take off while 41 may still be waiting
    // to appear.
    if (pm && (pm->IsShowing(41) || pm->IsShowPending())) return;
    FreePieceFlight();
}
