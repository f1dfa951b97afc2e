/*
 * Turns the rows of the rules table into prefabs and hands out panels made from them. Awake fills
 * List_Panel and installs CreatePanel as the maker behind Panel::Make; OnDestroy takes it out
 * again. A request runs through List_Panel to a template, whose builder puts together sprites,
 * class and flags from its row. GetPanelInfo answers from detached panels, without building a
 * scene object.
 */
#include "match/panels/PanelManager.h"

#include "core/ObjectPool.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "match/board/MatchDefine.h"
#include "match/panels/Panel.h"
#include "match/panels/PanelRules.h"

namespace {

// art is drawn on a 128-unit box per cell (1.28 scene units at 100 units per scene unit)
constexpr float kSpriteScale = MatchDefine::BoardWidth / 1.28f;

engine::GameObject* BuildPanel(const PanelRule& rule, engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Panel_" + JsonMapper::EnumName(rule.type), parent);
    if (!go) return nullptr;
    // set up while inactive; the pool switches it on
    go->SetActive(false);
    // Made before Extra because Panel::Awake takes the first renderer among the children;
    // otherwise SetSprite could change the extra art.
    auto* spriteGo = engine::GameObject::Create("Sprite", go->transform());
    spriteGo->transform()->localScale = {kSpriteScale, kSpriteScale, 1};
    if (rule.blockSprite) spriteGo->transform()->localPosition = {MatchDefine::BoardWidth / 2, -MatchDefine::BoardHeight / 2, 0};
    auto* sr = spriteGo->AddComponent<engine::SpriteRenderer>();
    if (!rule.List_Sprite.empty()) sr->SetSprite(rule.List_Sprite.front());
    if (!rule.extraSprite.empty()) {
        auto* extra = engine::GameObject::Create("Extra", go->transform());
        float scale = kSpriteScale * rule.extraScale;
        extra->transform()->localScale = {scale, scale, 1};
        extra->transform()->localPosition = rule.extraOffset;
        extra->AddComponent<engine::SpriteRenderer>()->SetSprite(rule.extraSprite);
    }
    if (rule.mask) engine::GameObject::Create("Mask", go->transform());
    Panel* p = rule.AddClass ? rule.AddClass(go) : go->AddComponent<Panel>();
    // Fills List_Sprite, which the kinds' Init needs to draw by defence or colour.
    p->ApplyRule(rule);
    // a blocker answers a booster aimed at its cell (a piece answers for its own cell)
    if (!rule.ItemExist && rule.PanelBrust) go->AddComponent<engine::BoxCollider2D>()->size = {MatchDefine::BoardWidth, MatchDefine::BoardHeight};
    return go;
}

}  // namespace

const Prefab* PanelManager::Template(PanelType type) {
    static std::map<PanelType, Prefab> templates = [] {
        std::map<PanelType, Prefab> m;
        for (const PanelRule& r : PanelRules::All()) {
            // The row lives in the static table of PanelRules::All, so the builder may keep a
            // pointer to it.
            const PanelRule* row = &r;
            m.emplace(r.type, Prefab{"Panel_" + JsonMapper::EnumName(r.type),
                                     [row](engine::Transform* parent) { return BuildPanel(*row, parent); }});
        }
        return m;
    }();
    auto it = templates.find(type);
    return it == templates.end() ? nullptr : &it->second;
}

void PanelManager::Awake() {
    Instance = this;
    // A list filled beforehand is kept whole; kinds absent from it are not added.
    if (List_Panel.empty())
        for (const PanelRule& r : PanelRules::All()) List_Panel.push_back({r.type, Template(r.type)});
    Panel::SetMaker([this](PanelType type, engine::Transform* parent) { return CreatePanel(type, parent); });
}

void PanelManager::OnDestroy() {
    // A manager that woke later has already replaced both Instance and the maker, so an older one
    // must leave them alone.
    if (Instance != this) return;
    Instance = nullptr;
    Panel::SetMaker({});
}

Panel* PanelManager::CreatePanel(PanelType type, engine::Transform* parent) {
    for (const PanelObj& o : List_Panel) {
        // An entry without a template is passed over, so a later one of the same type can still
        // serve.
        if (o.m_PanelType != type || !o.m_PanelObj) continue;
        engine::GameObject* go = nullptr;
        if (ObjectPool::Instance) {
            go = ObjectPool::Instance->GetObject(o.m_PanelObj, parent);
        } else if ((go = o.m_PanelObj->build(parent))) {
            // BuildPanel leaves the object inactive, and there is no pool here to switch it on.
            go->SetActive(true);
        }
        return go ? go->GetComponent<Panel>() : nullptr;
    }
    return nullptr;
}

const Panel* PanelManager::GetPanelInfo(PanelType type) const {
    bool listed = false;
    // A kind taken off the list has no info, even if it has a rules row.
    for (const PanelObj& o : List_Panel) listed = listed || (o.m_PanelType == type && o.m_PanelObj);
    if (!listed) return nullptr;
    auto it = m_Info.find(type);
    if (it != m_Info.end()) return it->second.get();
    const PanelRule* rule = PanelRules::Find(type);
    if (!rule) return nullptr;
    auto info = std::make_unique<Panel>();
    info->ApplyRule(*rule);
    info->m_PanelType = type;
    return (m_Info[type] = std::move(info)).get();
}
