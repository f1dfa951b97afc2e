#pragma once
#include <vector>

#include "core/MysteryData.h"
#include "core/Prefab.h"
#include "core/S_TreeData.h"
#include "engine/Behaviour.h"
#include "match/board/ItemType.h"

namespace engine {
class Transform;
}
class IMatchStage;
class Item;

// One entry of the factory's list: a kind and its template.
struct ItemObj {
    ItemType m_ItemType = ItemType::Normal;
    const Prefab* m_ItemObj = nullptr;
};

// The piece factory: makes the pooled piece of an ItemType under the game field. List_Item
// starts with one template per kind of the rules table (ItemRules.cpp); a scene may change
// it. It also holds the weight tables of the mystery and tree outcomes, loaded once.
class ItemManager : public engine::Behaviour {
public:
    static inline ItemManager* Instance = nullptr;
    static constexpr int ButterflyPool = 30;  // made when the scene starts: they fly in numbers

    IMatchStage* MatchMgr = nullptr;
    std::vector<ItemObj> List_Item;
    // where pieces live; the factory's own object when nothing was set
    engine::Transform* m_GameField = nullptr;

    MysteryData m_MysteryData;
    S_TreeData m_S_TreeData;

    // a pooled piece of the first template of that kind under the game field, not yet set
    // up for a cell (Item::Init does that); none when the kind has no template
    Item* CreateItem(ItemType type);
    // count pieces of that kind made in advance
    void CreateItemPool(ItemType type, int count);
    // stage start: the weight tables the first time
    void Init();

    // ---- spawn rules of the stage pieces (the refill's part) ------------------------------
    // ---- end of spawn rules -----------------------------------------------------------------

    // the template built from the rules row of a kind (stable address: the pool's key)
    static const Prefab* Template(ItemType type);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const Prefab* FindTemplate(ItemType type) const;
    bool m_WeightsLoaded = false;
};
