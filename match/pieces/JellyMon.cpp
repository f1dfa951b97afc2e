/*
 * Counts what a piece has eaten, shows it chewing or full, and carries a full one to a chosen
 * cell. EatCount raises the count and Animation_play starts the frames; Update waits for them to
 * end and then restores the hungry or full look. A release on a full piece stores it in the static
 * m_BrustJellyMon, from which JellyMonDrop flies it, sets off the blast, empties the old cell and
 * creates a new piece on the target. Selection and flight flag are static, so one selection and
 * one flight exist at a time.
 */
#include "match/pieces/JellyMon.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "match/abilities/AbilityManager.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/IMatchStage.h"
#include "match/pieces/PlainItem.h"
#include "match/stage/MatchManager.h"

namespace {
// The order must follow the colour values, since a piece finds its frames at m_Color - 1: value 1
// plays the red set.
const char* const kColours[] = {"red", "yellow", "green", "blue", "purple", "orange"};

// chewing: closed, half open, open, and back
std::vector<std::string> EatFrames(const std::string& colour) {
    std::vector<std::string> f;
    // Seven frames at FrameTime make one chewing run of 0.35 seconds.
    for (int i : {1, 2, 3, 2, 3, 2, 1}) f.push_back("item_jellymon_" + colour + "_eat_" + std::to_string(i));
    return f;
}

// The child starts inactive, which is the state ShowEffects compares against when it decides
// whether to start a tween.
engine::GameObject* EffectChild(engine::Transform* parent, const char* name, const char* sprite,
                                engine::Vector3 at, float scale, int order) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    go->transform()->localScale = {scale, scale, 1};
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->sortingOrder = order;
    go->SetActive(false);
    return go;
}
}  // namespace

void JellyMon::Awake() {
    Item::Awake();
    for (const char* c : kColours) List_FrameInfo.push_back(EatFrames(c));
    int order = m_SpriteRender ? m_SpriteRender->sortingOrder : 0;
    // the glow sits between the floor and the piece; the hand in front of it
    TouchEffect = EffectChild(transform(), "TouchEffect", "fx_shine", {0, 0, 0.01f}, 0.65f, order);
    TutorialEffect = EffectChild(transform(), "TutorialEffect", "ui_finger", {0.25f, -0.3f, -0.02f}, 0.4f, order + 2);
}

// The glow and hand tweens loop without end, so they must be killed here. A selection pointing at
// this piece is dropped too, or a later JellyMonDrop would fly a disabled object.
void JellyMon::OnDisable() {
    m_Glow.Kill();
    m_Hand.Kill();
    if (m_BrustJellyMon == this) m_BrustJellyMon = nullptr;
    Item::OnDisable();
}

void JellyMon::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    // Reset before the base Init, so that a SetSprite call reached from there picks the hungry
    // look.
    m_EatCnt = 0;
    Item::Init(board, type, color, val, copy);
    // Clears the selection whichever piece holds it; JellyMonDrop handles a selection that has
    // gone this way.
    m_BrustJellyMon = nullptr;
    animplay = false;
    ShowEffects(false, false);
}

// Indexes 0 to 5 are the hungry looks and 6 to 11 the full ones. Colour value 4 gives index 3,
// which becomes 9 once m_EatCnt reaches 11. An index outside the colour range goes to the base
// unchanged.
void JellyMon::SetSprite(int index) {
    if (index < 0 || index >= (int)List_FrameInfo.size()) return Item::SetSprite(index);
    Item::SetSprite(m_IsFull() ? index + 6 : index);
}

// Acts only when a child's visibility changes, so repeated calls with the same arguments leave a
// running pulse undisturbed.
void JellyMon::ShowEffects(bool touch, bool tutorial) {
    if (TouchEffect && TouchEffect->activeSelf() != touch) {
        TouchEffect->SetActive(touch);
        m_Glow.Kill();
        if (touch) {
            // the glow takes the piece's colour: a white one would vanish on the light floor
            if (auto* sr = TouchEffect->GetComponent<engine::SpriteRenderer>()) {
                engine::Color c = EffectManager::GetColor(m_Color);
                sr->color = {c.r, c.g, c.b, 0.85f};
            }
            auto* t = TouchEffect->transform();
            t->localScale = {0.65f, 0.65f, 1};
            m_Glow = t->DOScale(0.85f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    if (TutorialEffect && TutorialEffect->activeSelf() != tutorial) {
        TutorialEffect->SetActive(tutorial);
        m_Hand.Kill();
        if (tutorial) {
            auto* t = TutorialEffect->transform();
            t->localPosition = {0.25f, -0.3f, -0.02f};
            m_Hand = t->DOLocalMove({0.18f, -0.22f, -0.02f}, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

void JellyMon::ShowFull() {
    if (!m_IsFull()) return;
    if (m_Color != ColorType::None) SetSprite((int)m_Color - 1);
    bool hint = false;
    // The flag is static and is used up only on the tutorial stage, so a piece that fills on
    // another stage does not spend the hint.
    if (firstFullJellyMon && MatchManager::Instance && MatchManager::Instance->m_StageIndex == TutorialStage) {
        firstFullJellyMon = false;
        hint = true;
    }
    // A hand already showing is kept, because ShowFull runs again after each later meal and would
    // otherwise hide it.
    ShowEffects(true, hint || (TutorialEffect && TutorialEffect->activeSelf()));
}

void JellyMon::FullCheck() { ShowFull(); }

void JellyMon::CopyJellyMon(int eaten) {
    m_EatCnt = eaten;
    ShowFull();
}

void JellyMon::Animation_play() {
    animplay = true;
    int i = (int)m_Color - 1;
    // A new meal restarts the chewing; two routines at once would both write the sprite.
    if (m_Anim.IsRunning()) StopCoroutine(m_Anim);
    // With no colour there are no frames to play; the sound still plays and Update finishes the
    // animation.
    if (i >= 0 && i < (int)List_FrameInfo.size()) m_Anim = StartCoroutine(Co_Frames(List_FrameInfo[(size_t)i]));
    PlainItem::PlaySound("jellymon_eat");
}

// The frames are taken by value, so the routine owns its list across the waits.
engine::Routine JellyMon::Co_Frames(std::vector<std::string> frames) {
    for (const std::string& f : frames) {
        if (m_SpriteRender) m_SpriteRender->SetSprite(f);
        co_await engine::WaitForSeconds{FrameTime};
    }
}

void JellyMon::Update() {
    // The look is restored once, after the frames have ended; doing it earlier would be
    // overwritten by the next frame.
    if (!animplay || m_Anim.IsRunning()) return;
    animplay = false;
    // back to its own look; the full one once it has eaten enough
    if (m_Color != ColorType::None) SetSprite((int)m_Color - 1);
    ShowFull();
}

void JellyMon::Brust(Complete complete) {
    // no hit is meant to reach it (its template cannot be burst); one that does still ends
    if (complete) complete();
}

void JellyMon::OnPressRelease() {
    Item::OnPressRelease();
    IMatchStage* stage = Stage();
    // A selection may change only while the stage is playing and waiting for a move.
    if (!stage || stage->GetMatchState() != MatchState::Playing || stage->GetStepType() != StepType::Wait) return;
    if (Item::SwitchingTouch || !m_IsFull() || JellyMon_Fly) return;
    // Any full piece toggles the shared selection: with one already chosen, releasing on a second
    // full piece cancels instead of switching to it.
    if (!m_BrustJellyMon) {
        stage->JellyMonSelect(true);
        stage->SetTouchState(TouchState::JellyMonDrop);
        m_BrustJellyMon = this;
    } else {
        stage->JellyMonSelect(false);
        stage->SetTouchState(TouchState::Switching);
        m_BrustJellyMon = nullptr;
    }
}

void JellyMon::JellyMonDrop(Board* target) {
    if (Item::SwitchingTouch || JellyMon_Fly || !target) return;
    // Another eating piece is refused as a target, and the selection stays so the player can
    // choose again.
    if (target->m_Item && target->m_Item->m_ItemType == ItemType::JellyMon) return;
    IMatchStage* stage = IMatchStage::Instance;
    JellyMon* jm = m_BrustJellyMon;
    if (!jm || !jm->m_Board) {
        // the selection went (a new eating piece was set up): back to swapping
        if (stage) {
            stage->JellyMonSelect(false);
            stage->SetTouchState(TouchState::Switching);
        }
        return;
    }
    JellyMon_Fly = true;
    jm->ShowEffects(false, false);
    PlainItem::PlaySound("jellymon_jump");
    if (stage) stage->JellyMonSelect(false);
    engine::Transform* t = jm->transform();
    engine::Vector3 from = t->position();
    t->SetPosition({from.x, from.y, from.z - 1});
    engine::Vector3 to = target->GetBoardPos();
    to.z -= 1;
    Board* home = jm->m_Board;
    // The use serial tells whether the object still lives the same life when the callbacks run,
    // since the pointer alone would also match a reused piece.
    const uint64_t use = jm->UseSerial();
    // a stage started while it flies or lands gets nothing of it
    const int serial = MatchManager::Instance ? MatchManager::Instance->StageSerial() : 0;
    auto sameStage = [serial] { return !MatchManager::Instance || MatchManager::Instance->StageSerial() == serial; };
    auto seq = engine::Tweens::Sequence();
    seq.SetTarget(t);
    // The scale rises to 2 in the first half second and returns to 1 in the second, while the move
    // runs linearly through the whole flight.
    seq.Append(t->DOScale(2.f, FlightTime / 2).SetEase(engine::Ease::OutCubic));
    seq.Insert(FlightTime / 2, t->DOScale(1.f, FlightTime / 2).SetEase(engine::Ease::InCubic));
    seq.Insert(0, t->DOMove(to, FlightTime).SetEase(engine::Ease::Linear));
    seq.OnComplete([jm, home, target, use, sameStage] {
        // Cleared before the stage check, or a stage change during the flight would leave later
        // pieces locked.
        JellyMon_Fly = false;
        if (!sameStage()) return;
        if (IMatchStage* st = IMatchStage::Instance) st->SetTouchState(TouchState::Switching);
        if (!jm->IsSameUse(use)) return;
        if (home->m_IsJamBoard) target->JamPanelCreate(0);
        ColorType color = jm->GetColorRandom(true);
        // The count goes to zero before SetColor, so the landed piece is no longer full while the
        // blast runs.
        jm->m_EatCnt = 0;
        jm->SetColor(color);
        AbilityManager::Get()->Ability_JellyMon(target, 1, [jm, home, target, color, use, sameStage] {
            if (!sameStage()) return;
            // The old cell is emptied only if it still holds this piece in the same life;
            // something else may have taken its place during the blast.
            if (home->m_Item == jm && jm->IsSameUse(use)) home->ItemDestroy();
            m_BrustJellyMon = nullptr;
            target->GenItem(ItemType::JellyMon, color, 0, false, false, true);
        });
    });
    // A flight killed before it completes must release the flag as well.
    seq.OnKill([] { JellyMon_Fly = false; });
}
