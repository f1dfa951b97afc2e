/*
 * Carries a piece through its uses: Init resets it for a cell, touch and falls act on it while it
 * is there, and Destroy gives it back to the pool. A press stores the piece in Swap_A, and the
 * neighbour the pointer then enters becomes Swap_B and asks the stage to run the swap. Falls run
 * as one replaceable coroutine, beside a watcher that counts side drops in a row. The burst,
 * combine and goal hooks have plain defaults that the kinds override.
 */
#include "match/pieces/Item.h"

#include <algorithm>

#include "core/JsonMapper.h"
#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/IMatchStage.h"

namespace {
const std::vector<ColorType>& AllColours() {
    static const std::vector<ColorType> all{ColorType::RED,  ColorType::YELLOW, ColorType::GREEN,
                                            ColorType::BLUE, ColorType::PURPLE, ColorType::ORANGE};
    return all;
}
// Counts the uses of all pieces together and is not reset between stages, so two uses do not share
// a serial.
uint64_t g_UseSerial = 0;
}  // namespace

// ---------------------------------------------------------------- the click event

Item::ClickEvent Item::OnClickItem;

int Item::ClickEvent::Add(std::function<void(Item*)> fn) {
    m_List.push_back({++m_Next, std::move(fn)});
    return m_Next;
}

// An id that is not in the list removes nothing.
void Item::ClickEvent::Remove(int id) {
    std::erase_if(m_List, [id](const auto& e) { return e.first == id; });
}

// Because of the copy, a listener removed during the round is still told in it, and one added is
// first told in the next.
void Item::ClickEvent::Invoke(Item* item) {
    // a listener may leave while it is told
    auto copy = m_List;
    for (auto& [id, fn] : copy)
        if (fn) fn(item);
}

// ---------------------------------------------------------------- set-up

void Item::Awake() { m_SpriteRender = gameObject->GetComponentInChildren<engine::SpriteRenderer>(true); }

// Reads the instance at each call, unlike m_MatchMgr, which keeps the stage found by the last
// Init.
IMatchStage* Item::Stage() const { return IMatchStage::Instance; }

std::string Item::KindName() const { return JsonMapper::EnumName(m_ItemType); }

void Item::Init(Board* board, ItemType type, ColorType color, int val, bool /*copy*/) {
    // Pieces are reused, so state that belongs to one use has to be reset in this method; the new
    // serial makes any stored earlier one stale.
    m_UseSerial = ++g_UseSerial;
    m_MatchMgr = IMatchStage::Instance;
    m_EffectMgr = EffectManager::Instance;
    SetVisible(true);
    m_Value = val;
    m_Conbinetype = ItemType::None;
    m_Board = board;
    m_ItemType = type;
    m_BrustEffect = m_BrustScore = m_BrustArround = m_BrustSound = true;
    m_MissionApplied = false;
    m_CreateAnim = false;
    m_WarpPassCount = 0;
    ItemDestoryTime = 0.25f;
    m_ItemDrop.Init();
    m_ItemDrop.consecutively = 0;
    transform()->localScale = engine::Vector3::one();
    // The renderer can sit on the piece's own object; zeroing its position would then move the
    // piece itself.
    if (m_SpriteRender && m_SpriteRender->transform() != transform())
        m_SpriteRender->transform()->localPosition = engine::Vector3::zero();
    m_LandShake.Kill();
    StopAllCoroutines();
    // The watcher was just stopped and cannot clear its flag itself.
    IsDropAnimCheck = false;
    if (color == ColorType::Rnd) {
        SetColorRandom();
    } else {
        m_Color = color;
        // Colours count from 1 and sprites from 0, so colour 3 shows sprite 2.
        if (color != ColorType::None) SetSprite((int)color - 1);
        else if (!List_KindSprite.empty()) SetSprite(0);  // a colourless kind shows its first look
    }
}

// A pooled object keeps its address from use to use, so a pointer kept over a wait does not show
// that the piece is the same. Callers store the serial and compare it here; an inactive piece
// fails too.
bool Item::IsSameUse(uint64_t serial) const { return m_UseSerial == serial && gameObject && gameObject->activeSelf(); }

// ---------------------------------------------------------------- hooks

int Item::GetDestoryScore(bool /*combo*/) { return DestoryScore; }

// Completes at once, so a kind without a burst of its own does not keep its caller waiting.
void Item::Brust(Complete complete) {
    if (complete) complete();
}

void Item::Take(Complete complete) {
    if (complete) complete();
}

bool Item::CheckCombine(ItemType /*partner*/) { return false; }

void Item::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    if (complete) complete();
}

void Item::MissionApply() { m_MissionApplied = true; }

// The object is returned, not freed: old pointers still reach it, and its fields last until the
// next Init.
void Item::Destroy() { ObjectPool::Return(gameObject); }

void Item::SetSprite(int index) {
    // An index out of range is logged and the old sprite stays.
    if (index < 0 || index >= (int)List_KindSprite.size()) {
        engine::Log::Warning("이미지 갯수를 넘어가는 세팅 : " + KindName());
        return;
    }
    if (m_SpriteRender) m_SpriteRender->SetSprite(List_KindSprite[(size_t)index]);
}

// ---------------------------------------------------------------- colours and neighbours

void Item::SetVisible(bool on) {
    if (m_SpriteRender) m_SpriteRender->SetEnabled(on);
}

void Item::SetColor(ColorType color) {
    m_Color = color;
    // A colourless piece keeps the sprite it has, as there is no index for None.
    if (color != ColorType::None) SetSprite((int)color - 1);
}

void Item::SetColorRandom() { SetColor(GetColorRandom(true)); }

// With a rate below 1 all colours are equally likely, the last included. With rate 3 and five
// colours, three draws in ten use the full list, so the rare colour comes up in 3/10 * 1/5 = 6%
// and each other colour in 23.5%. Without includecrazycolor a rate of 1 or more shuts the rare
// colour out.
ColorType Item::GetColorRandom(bool includecrazycolor) const {
    IMatchStage* stage = Stage();
    const auto& list = stage && !stage->GetAppearColor().empty() ? stage->GetAppearColor() : AllColours();
    int p = stage ? stage->GetCrazyColorProb() : 0;
    int n = (int)list.size();
    auto pick = [&list](int count) { return list[(size_t)engine::Random::Range(0, count)]; };
    // the last colour of the list is the rare one; with a single colour there is no other
    if (p < 1 || n < 2) return pick(n);
    if (includecrazycolor && engine::Random::Range(0, 10) < p) return pick(n);
    return pick(n - 1);
}

ColorType Item::GetColorRandomOther(bool includecrazycolor) const {
    IMatchStage* stage = Stage();
    const auto& list = stage && !stage->GetAppearColor().empty() ? stage->GetAppearColor() : AllColours();
    int p = stage ? stage->GetCrazyColorProb() : 0;
    // the colours a draw can give; with none but this piece's own, it keeps its colour
    size_t reach = (p < 1 || list.size() < 2 || includecrazycolor) ? list.size() : list.size() - 1;
    // This guard keeps the loop below from running for ever, so reach must follow the branches of
    // GetColorRandom. For the list {RED, BLUE}, rate 3 and no rare colour, only RED can be drawn,
    // and a RED piece stays RED.
    if (std::none_of(list.begin(), list.begin() + (long)reach, [this](ColorType c) { return c != m_Color; }))
        return m_Color;
    // Drawing again until the colour differs keeps the odds among the other colours as they were.
    ColorType c;
    do c = GetColorRandom(includecrazycolor);
    while (c == m_Color);
    return c;
}

void Item::SetColorRandomOther() { SetColor(GetColorRandomOther(true)); }

bool Item::CheackNeighbor(const Item* other) const {
    // A null other would match any neighbouring cell that holds no piece.
    if (!m_Board || !other) return false;
    for (Board* n : {m_Board->Top(), m_Board->Bottom(), m_Board->Left(), m_Board->Right()})
        if (n && n->m_Item == other) return true;
    return false;
}

// ---------------------------------------------------------------- touch

bool Item::TouchAllowed() const {
    IMatchStage* stage = Stage();
    return stage && stage->GetMatchState() == MatchState::Playing && stage->GetStepType() == StepType::Wait &&
           !stage->IsSwitching();
}

void Item::OnPress(bool pressed) {
    if (!pressed) {
        // Goes ahead of the TouchAllowed test because a release must still be heard while a swap
        // runs; OnPressRelease makes its own check without that condition.
        OnPressRelease();
        return;
    }
    if (!TouchAllowed()) return;
    IMatchStage* stage = Stage();
    // Listeners are told even when the press is then refused, and before the touch state is read,
    // so a change they make to it counts for this press.
    OnClickItem.Invoke(this);
    switch (stage->GetTouchState()) {
        case TouchState::JellyMonDrop:
            Swap_A = this;
            SwitchingTouch = false;
            break;
        case TouchState::CashItemUse: stage->CashItemUse(m_Board); break;
        case TouchState::Switching:
            if (stage->IsTutorial() && !isTutorialTarget) break;
            Swap_A = this;
            SwitchingTouch = false;
            // The pieces share this flag: the pressed one sets it, and the one the pointer enters
            // reads it.
            SwitchStart = true;
            break;
        case TouchState::NotTouch: break;
    }
}

void Item::OnPointerEnter() {
    if (!TouchAllowed()) return;
    IMatchStage* stage = Stage();
    switch (stage->GetTouchState()) {
        case TouchState::JellyMonDrop:
            // Dragging here takes any other piece as Swap_B, with no neighbour test and no swap
            // started.
            if (this != Swap_A) {
                Swap_B = this;
                SwitchingTouch = true;
            }
            break;
        case TouchState::Switching:
            // only a side neighbour of the pressed piece: a diagonal or farther piece starts nothing
            if (!SwitchStart || !Swap_A || this == Swap_A || !Swap_A->CheackNeighbor(this)) break;
            // Both ends of a tutorial swap must be targets; the pressed piece was tested in
            // OnPress.
            if (stage->IsTutorial() && !isTutorialTarget) break;
            Swap_B = this;
            SwitchingTouch = true;
            // Cleared before the swap starts, so dragging on to another neighbour cannot start a
            // second swap from the same press.
            SwitchStart = false;
            stage->StartSwitching(Swap_A, this);
            isTutorialTarget = false;
            break;
        default: break;
    }
}

void Item::OnPressRelease() {
    IMatchStage* stage = Stage();
    if (!stage || stage->GetMatchState() != MatchState::Playing || stage->GetStepType() != StepType::Wait) return;
    switch (stage->GetTouchState()) {
        case TouchState::JellyMonDrop: stage->JellyMonDrop(m_Board); break;
        case TouchState::Switching: SwitchStart = false; break;
        default: break;
    }
}

// ---------------------------------------------------------------- fall motion

void Item::DropAnim(engine::Vector3 destination, bool Create, bool side, Board* bd, std::function<void()> onComplete,
                    DROP_DIR drop_Dir) {
    if (!gameObject->activeInHierarchy()) {
        // a routine cannot run here; the fall ends at once, so the receiving cell is not left
        // waiting for an arrival that never comes
        engine::Vector3 p = transform()->position();
        engine::Log::Warning("DropAnim on an inactive piece at " + std::to_string(p.x) + ", " + std::to_string(p.y));
        transform()->SetPosition(destination);
        if (onComplete) onComplete();
        return;
    }
    // a new fall takes over from one still running
    if (m_Fall.IsRunning()) StopCoroutine(m_Fall);
    m_Fall = StartCoroutine(Co_DropAnim(destination, Create, side, bd, std::move(onComplete), drop_Dir));
}

// The fall begins only once m_CreateAnim is off. A side fall lengthens the streak and any other
// fall ends it. Awaiting the drop to its end keeps m_Fall running for as long as the motion lasts,
// which is how DropAnim knows there is a fall to replace.
engine::Routine Item::Co_DropAnim(engine::Vector3 destination, bool Create, bool side, Board* bd,
                                  std::function<void()> onComplete, DROP_DIR drop_Dir) {
    while (m_CreateAnim) co_await engine::NextFrame{};
    if (side) StartDropAnimCheck();
    else StopDropAnimCheck();
    // the shake of the last landing would pull the piece back to where it landed
    m_LandShake.Kill();
    co_await m_ItemDrop.Co_ItemDrop(this, destination, Create, side, bd, std::move(onComplete), drop_Dir);
}

void Item::ListDropAnima(DROP_DIR /*drop_Dir*/) {
    m_LandShake.Kill();
    // The handle is kept so that the next fall, a new use or a disable can end the shake early.
    m_LandShake = transform()->DOShakePosition(0.1f, 0.015f, 1, 0.1f, true);
}

// Each side drop adds one to the streak and refills the idle allowance. A watcher already running
// is kept, so one watcher serves the whole streak.
void Item::StartDropAnimCheck() {
    ++m_ItemDrop.consecutively;
    permissibleFrame = PermissibleFrames;
    if (!m_Watcher.IsRunning()) m_Watcher = StartCoroutine(Co_DropAnimCheck());
}

void Item::StopDropAnimCheck() {
    if (!m_Watcher.IsRunning()) return;
    StopCoroutine(m_Watcher);
    // A stopped watcher does not reach the end of its routine, so its clean-up is done here.
    IsDropAnimCheck = false;
    m_ItemDrop.consecutively = 0;
}

engine::Routine Item::Co_DropAnimCheck() {
    IsDropAnimCheck = true;
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        // a streak lives while the side drops follow each other with at most two idle ticks
        if (m_Board && m_Board->m_DropAnim) continue;
        // With an allowance of 2, two idle ticks leave 1 and 0, and the third ends the streak at
        // -1. Ticks while the cell's m_DropAnim is set cost nothing, but only another side drop
        // refills the allowance.
        if (--permissibleFrame < 0) break;
    }
    IsDropAnimCheck = false;
    m_ItemDrop.consecutively = 0;
}

// Clears the streak itself, since a watcher cut off with the object would not get to do it.
void Item::OnDisable() {
    IsDropAnimCheck = false;
    m_ItemDrop.consecutively = 0;
    m_LandShake.Kill();
}

void Item::OnDestroy() {
    // the statics outlive the stage's objects
    if (Swap_A == this) Swap_A = nullptr;
    if (Swap_B == this) Swap_B = nullptr;
}
