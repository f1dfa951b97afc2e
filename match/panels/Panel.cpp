/*
 * Gives the panel kinds their common base: binding an object to a cell, default hooks that have no
 * effect, and helpers that skip a missing sound, goal or sprite object. Make obtains the object
 * from the installed maker, the pool or a direct build; Init must then bind it, since a press is
 * ignored while no cell is set.
 */
#include "match/panels/Panel.h"

#include "core/ObjectPool.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/panels/PanelRules.h"
#include "match/pieces/IMatchStage.h"
#include "match/stage/MissionManager.h"

namespace {
// Held in a function so the maker exists on first use, whatever the start-up order; it stays empty
// until SetMaker fills it.
Panel::Maker& CurrentMaker() {
    static Panel::Maker m;
    return m;
}
}  // namespace

void Panel::Awake() { m_SpriteRender = gameObject->GetComponentInChildren<engine::SpriteRenderer>(true); }

void Panel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& /*addInfo*/) {
    // Undoes a SetVisible(false) left from an earlier use of the same object.
    SetVisible(true);
    m_Board = board;
    m_PanelType = type;
    Defence = def;
    Value = val;
    PanelDestoryTime = 0.25f;
}

void Panel::Brust(Board* /*arroundRoot*/, Complete complete) {
    if (complete) complete(false, this);
}

void Panel::Create() {}

void Panel::MissionApply() {}

void Panel::SetSprite(int def) {
    // With three sprites, def 3 shows index 2, while 0 or 4 leaves the current one.
    if (!m_SpriteRender || def < 1 || def > (int)List_Sprite.size()) return;
    m_SpriteRender->SetSprite(List_Sprite[(size_t)def - 1]);
}

void Panel::AddAction() {}

void Panel::SetVisible(bool on) {
    if (m_SpriteRender) m_SpriteRender->SetEnabled(on);
}

void Panel::ApplyRule(const PanelRule& rule) {
    List_Sprite = rule.List_Sprite;
    CreateScore = rule.CreateScore;
    DestoryScore = rule.DestoryScore;
    ItemExist = rule.ItemExist;
    ItemDrop = rule.ItemDrop;
    ItemMatch = rule.ItemMatch;
    ItemSwitch = rule.ItemSwitch;
    ItemBrust = rule.ItemBrust;
    PanelBrust = rule.PanelBrust;
    PanelDestroy = rule.PanelDestroy;
    ArountBrust = rule.ArountBrust;
    TogetherMission = rule.TogetherMission;
}

IMatchStage* Panel::Stage() const { return IMatchStage::Instance; }

EffectManager* Panel::Effects() const { return EffectManager::Instance; }

// Until Init has bound a cell, the panel's own position is used.
engine::Vector3 Panel::CellPos() const { return m_Board ? m_Board->GetBoardPos() : transform()->position(); }

void Panel::PlaySound(const std::string& clip, float volume) {
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect(clip, false, volume);
}

void Panel::Report(MissionType type, MissionKind kind) {
    if (MissionManager::Instance) MissionManager::Instance->MissionApply(gameObject, type, kind);
}

void Panel::OnPress(bool pressed) {
    // a booster can be aimed at a cell that holds no piece; the same gate as a piece's press
    IMatchStage* stage = Stage();
    if (!pressed || !stage || !m_Board) return;
    // Only while the stage waits for a move, so a booster can't start in the middle of another
    // step.
    if (stage->GetMatchState() != MatchState::Playing || stage->GetStepType() != StepType::Wait) return;
    if (stage->GetTouchState() == TouchState::CashItemUse) stage->CashItemUse(m_Board);
}

// ---------------------------------------------------------------- making

void Panel::SetMaker(Maker maker) { CurrentMaker() = std::move(maker); }

const Prefab& Panel::PlainTemplate() {
    // Static, so the pool is handed the same address on each call.
    static const Prefab prefab{"Panel", [](engine::Transform* parent) {
                                   auto* go = engine::GameObject::Create("Panel", parent);
                                   if (go) go->AddComponent<Panel>();
                                   return go;
                               }};
    return prefab;
}

Panel* Panel::Make(PanelType type, engine::Transform* parent) {
    // An installed maker decides alone: when it returns null, the plain template is not tried.
    if (CurrentMaker()) return CurrentMaker()(type, parent);
    if (ObjectPool::Instance) return ObjectPool::Instance->GetObject<Panel>(&PlainTemplate(), parent);
    auto* go = PlainTemplate().build(parent);
    return go ? go->GetComponent<Panel>() : nullptr;
}
