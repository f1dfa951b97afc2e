/*
 * Builds pieces from the rules table and decides when the refill may spawn the special stage
 * kinds. Awake lists one template per kind, and CreateItem turns a template into a piece through
 * the object pool, or directly when there is no pool. Spawning weighs the stage's limits against
 * per-kind counters: a granted IsCreate call raises them, the IntervalApply calls age them between
 * moves, and Init clears them. Awake has to run before Start, which already needs the template
 * list to fill the butterfly pool.
 */
#include "match/pieces/ItemManager.h"

#include <map>

#include "core/DataManager.h"
#include "core/ObjectPool.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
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

// Makes one inactive piece and copies the row's values into it, so the caller has to activate the
// result. The sprite sits on a child object, which keeps its scale away from the touch circle on
// the parent.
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
    // A row without a class function gets the plain Item, whose hooks do the default work.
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

// The map is built on the first call and not changed afterwards. Its nodes do not move, so the
// returned pointer stays valid and equal for a kind, as a pool key must. An unknown kind gives
// null.
const Prefab* ItemManager::Template(ItemType type) {
    static std::map<ItemType, Prefab> templates = [] {
        std::map<ItemType, Prefab> m;
        for (const ItemRule& r : ItemRules::All()) {
            // The build function keeps this pointer for later calls; it stays valid because the
            // rules table is a static that is never rebuilt.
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
    // A list already filled by the scene is left as it is.
    if (List_Item.empty())
        for (const ItemRule& r : ItemRules::All()) List_Item.push_back({r.type, Template(r.type)});
}

void ItemManager::Start() {
    MatchMgr = IMatchStage::Instance;
    CreateItemPool(ItemType::Butterfly, ButterflyPool);
}

void ItemManager::OnDestroy() {
    // Clears the shared pointer only if it still names this object, so another manager that has
    // since registered stays reachable.
    if (Instance == this) Instance = nullptr;
}

// The first entry with a template wins. Entries with a null template are skipped, and later
// duplicates of a kind have no effect.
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
        // BuildItem hands over an inactive object, and without a pool nothing else would switch it
        // on.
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
        // Set before loading, so a failed load is not tried again; the default tables then stay in
        // use, and their totals are still computed.
        m_WeightsLoaded = true;
        if (auto data = DataManager::LoadMysteryData(0)) m_MysteryData = *data;
        if (auto data = DataManager::LoadSTreeData(0)) m_S_TreeData = *data;
        m_MysteryData.InitTotal();
        m_S_TreeData.InitTotal();
    }
    // ---- spawn counters of the stage pieces (the refill's part) -----------------------------
    Spiral_Interval = Donut_Interval = TimeBomb_Interval = Mystery_Interval = Chameleon_Interval = Key_Interval = 0;
    Spiral_SpawnCnt = Donut_SpawnCnt = TimeBomb_SpawnCnt = Mystery_SpawnCnt = Chameleon_SpawnCnt = Key_SpawnCnt = 0;
    Spiral_Create = Donut_Create = TimeBomb_Create = Mystery_Create = Chameleon_Create = Key_Create = false;
    // ---- end of spawn counters --------------------------------------------------------------
}

// ---- spawn rules of the stage pieces (the refill's part) ------------------------------

struct ItemManager::SpawnRule {
    // Pointers to Stage members pick the kind's limits in whichever stage the cell belongs to,
    // while the plain pointers lead to this manager's counters. That lets one IsCreate serve all
    // six kinds.
    ItemType kind;
    const Stage::Mask Stage::*line;
    const Stage::RowMask Stage::*row;
    int Stage::*minExist;
    int Stage::*maxExist;
    int Stage::*interval;
    int Stage::*spawnCnt;
    int* counterInterval;
    int* counterSpawnCnt;
    bool* created;
    bool noBonusTime;  // not while the clear turns moves into bonus pieces
};

// A yes changes the counters, so ask only when the piece will really be made. The checks run from
// the cell's place to the live count, the interval, the quota per move and the bonus time; a
// refusal changes nothing.
bool ItemManager::IsCreate(Board* cell, bool istop, const SpawnRule& r) {
    if (!cell || !cell->m_CSD) return false;
    const Stage& s = *cell->m_CSD;
    if (istop && !cell->IsSpawnLine(s.*r.line, s.*r.row)) return false;
    // keys open bottles: none without one
    if (r.kind == ItemType::Key && Board::m_ListBottlePanel.empty()) return false;
    // A cell without a grid counts as having no live pieces. A maximum of 0 blocks the kind
    // altogether.
    int live = cell->m_Grid ? cell->m_Grid->LiveCount(r.kind) : 0;
    if (live >= s.*r.maxExist) return false;
    if (*r.counterInterval < s.*r.interval) return false;
    // The quota per move binds only once the minimum is on the board. With a minimum of 2 and a
    // quota of 1, a second spawn in the same move passes at 1 live piece and is refused at 2.
    if (live >= s.*r.minExist && *r.counterSpawnCnt >= s.*r.spawnCnt) return false;
    if (r.noBonusTime) {
        // Falls back to the current stage when Start has not run or found none.
        IMatchStage* stage = MatchMgr ? MatchMgr : IMatchStage::Instance;
        if (stage && stage->GetMatchState() == MatchState::BonusTime) return false;
    }
    *r.created = true;
    // The interval counter is not touched here, so further spawns in the same move still pass the
    // interval check.
    ++*r.counterSpawnCnt;
    return true;
}

// The values must follow the field order of SpawnRule. Stage and this class use the same names:
// &Stage::Spiral_Interval is the limit, &Spiral_Interval the running counter.
bool ItemManager::IsCreateSpiral(Board* cell, bool istop) {
    return IsCreate(cell, istop,
                    {ItemType::Spiral, &Stage::SpiralSpawnLine, &Stage::SpiralSpawnLineY, &Stage::Spiral_MinExist,
                     &Stage::Spiral_MaxExist, &Stage::Spiral_Interval, &Stage::Spiral_SpawnCnt, &Spiral_Interval,
                     &Spiral_SpawnCnt, &Spiral_Create, false});
}

// Passes true for istop, so the spawn line is checked on every call.
bool ItemManager::IsCreateDonut(Board* cell) {
    return IsCreate(cell, true,
                    {ItemType::Donut, &Stage::DonutSpawnLine, &Stage::DonutSpawnLineY, &Stage::Donut_MinExist,
                     &Stage::Donut_MaxExist, &Stage::Donut_Interval, &Stage::Donut_SpawnCnt, &Donut_Interval,
                     &Donut_SpawnCnt, &Donut_Create, false});
}

// The closing true stops these spawns during bonus time, unlike spirals and donuts.
bool ItemManager::IsCreateTimeBomb(Board* cell, bool istop) {
    return IsCreate(cell, istop,
                    {ItemType::TimeBomb, &Stage::TimeBombSpawnLine, &Stage::TimeBombSpawnLineY,
                     &Stage::TimeBomb_MinExist, &Stage::TimeBomb_MaxExist, &Stage::TimeBomb_Interval,
                     &Stage::TimeBomb_SpawnCnt, &TimeBomb_Interval, &TimeBomb_SpawnCnt, &TimeBomb_Create, true});
}

bool ItemManager::IsCreateMystery(Board* cell) {
    return IsCreate(cell, true,
                    {ItemType::Mystery, &Stage::MysterySpawnLine, &Stage::MysterySpawnLineY, &Stage::Mystery_MinExist,
                     &Stage::Mystery_MaxExist, &Stage::Mystery_Interval, &Stage::Mystery_SpawnCnt, &Mystery_Interval,
                     &Mystery_SpawnCnt, &Mystery_Create, true});
}

bool ItemManager::IsCreateChameleon(Board* cell) {
    return IsCreate(cell, true,
                    {ItemType::Chameleon, &Stage::ChameleonSpawnLine, &Stage::ChameleonSpawnLineY,
                     &Stage::Chameleon_MinExist, &Stage::Chameleon_MaxExist, &Stage::Chameleon_Interval,
                     &Stage::Chameleon_SpawnCnt, &Chameleon_Interval, &Chameleon_SpawnCnt, &Chameleon_Create, true});
}

bool ItemManager::IsCreateKey(Board* cell, bool istop) {
    return IsCreate(cell, istop,
                    {ItemType::Key, &Stage::KeySpawnLine, &Stage::KeySpawnLineY, &Stage::Key_MinExist,
                     &Stage::Key_MaxExist, &Stage::Key_Interval, &Stage::Key_SpawnCnt, &Key_Interval, &Key_SpawnCnt,
                     &Key_Create, true});
}

// A move with a spawn restarts the count at 1, not 0. With a stage interval of 3, a spawn in move
// 5 leaves 1 for move 6, 2 for move 7 and 3 for move 8, the first that may spawn again.
void ItemManager::IntervalApply(int& interval, int& spawnCnt, bool& create) {
    if (create) {
        create = false;
        spawnCnt = 0;
        interval = 1;
    } else {
        // The spawn count needs no reset here: IsCreate raises it together with the flag, so
        // without the flag it is still 0.
        ++interval;
    }
}

// A second call in the same move would count as another move and bring the next spawn forward.
void ItemManager::Spiral_IntervalApply() { IntervalApply(Spiral_Interval, Spiral_SpawnCnt, Spiral_Create); }
void ItemManager::Donut_IntervalApply() { IntervalApply(Donut_Interval, Donut_SpawnCnt, Donut_Create); }
void ItemManager::TimeBomb_IntervalApply() { IntervalApply(TimeBomb_Interval, TimeBomb_SpawnCnt, TimeBomb_Create); }
void ItemManager::Mystery_IntervalApply() { IntervalApply(Mystery_Interval, Mystery_SpawnCnt, Mystery_Create); }
void ItemManager::Chameleon_IntervalApply() {
    IntervalApply(Chameleon_Interval, Chameleon_SpawnCnt, Chameleon_Create);
}
void ItemManager::Key_IntervalApply() { IntervalApply(Key_Interval, Key_SpawnCnt, Key_Create); }
// ---- end of spawn rules -----------------------------------------------------------------
