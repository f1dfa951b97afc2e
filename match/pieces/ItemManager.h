#pragma once
#include <vector>

#include "core/ItemType.h"
#include "core/MysteryData.h"
#include "core/Prefab.h"
#include "core/S_TreeData.h"
#include "engine/Behaviour.h"

namespace engine {
class Transform;
}
class Board;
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
    // Per kind: player moves since the last move in which it spawned (Interval), pieces of it
    // spawned during the current move (SpawnCnt), whether it spawned during the current move
    // (Create). The live count of a kind is the pieces of it on the cells.
    int Spiral_Interval = 0, Spiral_SpawnCnt = 0;
    bool Spiral_Create = false;
    int Donut_Interval = 0, Donut_SpawnCnt = 0;
    bool Donut_Create = false;
    int TimeBomb_Interval = 0, TimeBomb_SpawnCnt = 0;
    bool TimeBomb_Create = false;
    int Mystery_Interval = 0, Mystery_SpawnCnt = 0;
    bool Mystery_Create = false;
    int Chameleon_Interval = 0, Chameleon_SpawnCnt = 0;
    bool Chameleon_Create = false;
    int Key_Interval = 0, Key_SpawnCnt = 0;
    bool Key_Create = false;

    // Whether the next spawn on cell makes a piece of the kind; a yes counts the spawn at
    // once. istop: a spawn at an entry cell, which must lie on the kind's spawn line (a
    // creator's spawn need not); donuts, mysteries and chameleons have no creators.
    bool IsCreateSpiral(Board* cell, bool istop);
    bool IsCreateDonut(Board* cell);
    bool IsCreateTimeBomb(Board* cell, bool istop);
    bool IsCreateMystery(Board* cell);
    bool IsCreateChameleon(Board* cell);
    bool IsCreateKey(Board* cell, bool istop);
    // once per player move
    void Spiral_IntervalApply();
    void Donut_IntervalApply();
    void TimeBomb_IntervalApply();
    void Mystery_IntervalApply();
    void Chameleon_IntervalApply();
    void Key_IntervalApply();

private:
    struct SpawnRule;
    bool IsCreate(Board* cell, bool istop, const SpawnRule& rule);
    static void IntervalApply(int& interval, int& spawnCnt, bool& create);

public:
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
