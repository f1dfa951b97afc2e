#include "match/pieces/ItemManager.h"

#include <map>

#include "core/DataManager.h"
#include "core/ObjectPool.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "match/board/MatchDefine.h"
#include "match/pieces/IMatchStage.h"
#include "match/pieces/Item.h"
#include "match/pieces/ItemRules.h"

namespace {

// art is drawn on a 128-unit box per cell (1.28 scene units at 100 units per scene unit)
constexpr float kSpriteScale = MatchDefine::BoardWidth / 1.28f;
// a circle inside the cell: a drag from a piece toward its diagonal neighbour crosses the
// corner between the side neighbours without touching them
constexpr float kTouchRadius = 0.34f;

engine::GameObject* BuildItem(const ItemRule& rule, engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Item_" + JsonMapper::EnumName(rule.type), parent);
    if (!go) return nullptr;
    // set up while inactive; the pool switches it on
    go->SetActive(false);
    auto* spriteGo = engine::GameObject::Create("Sprite", go->transform());
    spriteGo->transform()->localScale = {kSpriteScale, kSpriteScale, 1};
    auto* sr = spriteGo->AddComponent<engine::SpriteRenderer>();
    if (!rule.List_KindSprite.empty()) sr->SetSprite(rule.List_KindSprite.front());
    go->AddComponent<engine::CircleCollider2D>()->radius = kTouchRadius;
    Item* item = rule.AddClass ? rule.AddClass(go) : go->AddComponent<Item>();
    item->List_KindSprite = rule.List_KindSprite;
    item->CreateScore = rule.CreateScore;
    item->DestoryScore = rule.DestoryScore;
    item->Match = rule.Match;
    item->Switch = rule.Switch;
    item->Drop = rule.Drop;
    item->m_Brust = rule.m_Brust;
    item->ArountBrust = rule.ArountBrust;
    item->HaveNextItem = rule.HaveNextItem;
    item->m_ItemType = rule.type;
    return go;
}

}  // namespace

const Prefab* ItemManager::Template(ItemType type) {
    static std::map<ItemType, Prefab> templates = [] {
        std::map<ItemType, Prefab> m;
        for (const ItemRule& r : ItemRules::All()) {
            const ItemRule* row = &r;
            m.emplace(r.type, Prefab{"Item_" + JsonMapper::EnumName(r.type),
                                     [row](engine::Transform* parent) { return BuildItem(*row, parent); }});
        }
        return m;
    }();
    auto it = templates.find(type);
    return it == templates.end() ? nullptr : &it->second;
}

void ItemManager::Awake() {
    Instance = this;
    if (List_Item.empty())
        for (const ItemRule& r : ItemRules::All()) List_Item.push_back({r.type, Template(r.type)});
}

void ItemManager::Start() {
    MatchMgr = IMatchStage::Instance;
    CreateItemPool(ItemType::Butterfly, ButterflyPool);
}

void ItemManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

const Prefab* ItemManager::FindTemplate(ItemType type) const {
    for (const ItemObj& o : List_Item)
        if (o.m_ItemType == type && o.m_ItemObj) return o.m_ItemObj;
    return nullptr;
}

Item* ItemManager::CreateItem(ItemType type) {
    const Prefab* prefab = FindTemplate(type);
    if (!prefab) return nullptr;
    engine::Transform* field = m_GameField ? m_GameField : transform();
    engine::GameObject* go = nullptr;
    if (ObjectPool::Instance) {
        go = ObjectPool::Instance->GetObject(prefab, field);
    } else if ((go = prefab->build(field))) {
        go->SetActive(true);
    }
    return go ? go->GetComponent<Item>() : nullptr;
}

void ItemManager::CreateItemPool(ItemType type, int count) {
    const Prefab* prefab = FindTemplate(type);
    if (!prefab || !ObjectPool::Instance) return;
    ObjectPool::Instance->CreatePool(prefab, count);
}

void ItemManager::Init() {
    if (!m_WeightsLoaded) {
        m_WeightsLoaded = true;
        if (auto data = DataManager::LoadMysteryData(0)) m_MysteryData = *data;
        if (auto data = DataManager::LoadSTreeData(0)) m_S_TreeData = *data;
        m_MysteryData.InitTotal();
        m_S_TreeData.InitTotal();
    }
    // ---- spawn counters of the stage pieces (the refill's part) -----------------------------
    // ---- end of spawn counters --------------------------------------------------------------
}
