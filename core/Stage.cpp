/*
 * Fills a stage's drop directions and checks its data in three separate passes: the sizes of its
 * tables, goals and panels that could not be played, and numeric limits. Each check stops at the
 * first failure, returns false and writes the reason through problem if that is not null; on
 * success problem is left untouched. HasBoardShape has to pass before IsPlayable is called,
 * because IsPlayable looks up neighbouring cells by board position and relies on panels holding
 * the whole board. None of the checks changes the stage.
 */
#include "core/Stage.h"

#include <algorithm>

#include "core/ConveyerBeltInfo.h"

// Gives each of the 81 cells a list with the single direction U. The lists are appended, so
// entries already in DropDirs stay in front of them.
void Stage::CreateGravity() {
    for (int i = 0; i < Cells; ++i) DropDirs.push_back({DROP_DIR::U});
}

bool Stage::HasBoardShape(std::string* problem) const {
    auto fail = [&](const std::string& why) {
        if (problem) *problem = why;
        return false;
    };
    auto sized = [](size_t have, size_t want) { return have == want; };
    if (!sized(panels.size(), Cells)) return fail("panels holds " + std::to_string(panels.size()) + " cells, not 81");
    if (!sized(items.size(), Cells)) return fail("items holds " + std::to_string(items.size()) + " cells, not 81");
    if (!sized(colors.size(), Cells)) return fail("colors holds " + std::to_string(colors.size()) + " cells, not 81");
    // Drop directions matter only on a stage with its own gravity, and there a longer list is
    // accepted too, unlike the exact sizes above.
    if (isUseGravity && DropDirs.size() < (size_t)Cells)
        return fail("DropDirs holds " + std::to_string(DropDirs.size()) + " cells, not 81");
    // Pairing a name with a pointer lets one loop test all these masks and still name the faulty
    // one; a mask left out of the table is not checked.
    const std::pair<const char*, const Mask*> columns[] = {
        {"defaultSpawnLine", &defaultSpawnLine},     {"foodSpawnLine", &foodSpawnLine},
        {"SpiralSpawnLine", &SpiralSpawnLine},       {"DonutSpawnLine", &DonutSpawnLine},
        {"TimeBombSpawnLine", &TimeBombSpawnLine},   {"MysterySpawnLine", &MysterySpawnLine},
        {"ChameleonSpawnLine", &ChameleonSpawnLine}, {"KeySpawnLine", &KeySpawnLine}};
    for (auto& [name, m] : columns)
        if (!sized(m->size(), Lines)) return fail(std::string(name) + " holds " + std::to_string(m->size()) + " flags, not 9");
    const std::pair<const char*, const RowMask*> rows[] = {
        {"defaultSpawnLineY", &defaultSpawnLineY},     {"foodSpawnLineY", &foodSpawnLineY},
        {"SpiralSpawnLineY", &SpiralSpawnLineY},       {"DonutSpawnLineY", &DonutSpawnLineY},
        {"TimeBombSpawnLineY", &TimeBombSpawnLineY},   {"MysterySpawnLineY", &MysterySpawnLineY},
        {"ChameleonSpawnLineY", &ChameleonSpawnLineY}, {"KeySpawnLineY", &KeySpawnLineY}};
    for (auto& [name, m] : rows) {
        // A row mask may be null, which passes here, but one that is present needs exactly 9
        // flags.
        if (m->has_value() && !sized((*m)->size(), Lines))
            return fail(std::string(name) + " holds " + std::to_string((*m)->size()) + " flags, not 9");
        // Own gravity makes the row masks mandatory, so null is accepted only without it.
        if (isUseGravity && !m->has_value()) return fail(std::string(name) + " is null on a stage with its own gravity");
    }
    if (!sized(appearColor.size(), Colors)) return fail("appearColor holds " + std::to_string(appearColor.size()) + " flags, not 6");
    if (!sized(JewelTreeItem.size(), 4)) return fail("JewelTreeItem holds " + std::to_string(JewelTreeItem.size()) + " pieces, not 4");
    if (!sized(JewelTreeItemColor.size(), 4))
        return fail("JewelTreeItemColor holds " + std::to_string(JewelTreeItemColor.size()) + " colours, not 4");
    return true;
}

bool Stage::IsPlayable(std::string* problem) const {
    auto fail = [&](const std::string& why) {
        if (problem) *problem = why;
        return false;
    };
    // The goal can be given by this flag or by an entry in missionInfo, so both are looked at.
    if (isJellyKingMission) return fail("a jelly-king goal, which can never be completed");
    for (const MissionInfo& m : missionInfo)
        if (m.type == MissionType::JellyKing) return fail("a jelly-king goal, which can never be completed");
    // candy-bar anchors and the size of their bars (width, height)
    struct Bar {
        // The anchor is the bar's cell with the lowest x and y; the bar extends from it towards
        // higher x and y.
        PanelType anchor;
        int w, h;
    };
    static constexpr Bar bars[] = {{PanelType::CandyBar_R2V_A, 1, 2},
                                   {PanelType::CandyBar_R6V_A, 2, 3},
                                   {PanelType::CandyBar_R2_A, 2, 1},
                                   {PanelType::CandyBar_R4_A, 2, 2},
                                   {PanelType::CandyBar_R6_A, 3, 2}};
    // A position off the board counts as having no cage. The bounds test also keeps x + 9 * y from
    // wrapping into the next row: x = 9, y = 0 would otherwise read cell 9, the start of row 1.
    auto hasCage = [&](int x, int y) {
        if (x < 0 || x >= Lines || y < 0 || y >= Lines) return false;
        for (const PanelData& d : panels[(size_t)(x + Lines * y)].listinfo)
            if (d.paneltype == PanelType::CandyBar_Cage) return true;
        return false;
    };
    for (int i = 0; i < (int)panels.size(); ++i) {
        const std::string at = "cell " + std::to_string(i) + ": ";
        for (const PanelData& d : panels[(size_t)i].listinfo) {
            // The panel's value is used as a cell index, so it must lie from 0 to 80.
            if (d.paneltype == PanelType::JellyKing && (d.value < 0 || d.value >= Cells))
                return fail(at + "jelly-king anchor " + std::to_string(d.value) + " is no cell");
            if (d.paneltype == PanelType::Ring && (d.defence < 1 || d.defence > 7))
                return fail(at + "ring colour " + std::to_string(d.defence) + " out of range");
            // The record must be present and also parse as a ConveyerBeltInfo; the parsed result
            // is used only for this test.
            if (d.paneltype == PanelType::ConveyerBelt &&
                !(d.addData && JsonMapper::FromText<ConveyerBeltInfo>(*d.addData)))
                return fail(at + "belt record missing or out of range");
            for (const Bar& b : bars) {
                if (d.paneltype != b.anchor) continue;
                // One cage anywhere under the bar is enough. A 2 by 3 bar anchored at cell 40 (x
                // 4, y 4) looks at cells 40, 41, 49, 50, 58 and 59.
                bool caged = false;
                for (int y = 0; y < b.h; ++y)
                    for (int x = 0; x < b.w; ++x) caged = caged || hasCage(i % Lines + x, i / Lines + y);
                if (!caged) return fail(at + "a candy bar without cages can never be collected");
            }
        }
    }
    return true;
}

// Loops over the sizes the tables really have, so it does not depend on the board's shape having
// been checked.
bool Stage::WithinLimits(std::string* problem) const {
    auto fail = [&](const std::string& why) {
        if (problem) *problem = why;
        return false;
    };
    auto n = [](long long v) { return std::to_string(v); };
    // Both bounds belong to the allowed range: a focus entry of 81 reads "focus entry is 81,
    // outside 0 to 80".
    auto outside = [&](const std::string& what, long long v, long long lo, long long hi) {
        return fail(what + " is " + n(v) + ", outside " + n(lo) + " to " + n(hi));
    };
    for (size_t i = 0; i < panels.size(); ++i) {
        const auto& layers = panels[i].listinfo;
        const std::string at = "cell " + n((long long)i) + ": ";
        if (layers.size() > (size_t)MaxLayers)
            return fail(at + n((long long)layers.size()) + " layers, more than " + n(MaxLayers));
        for (const PanelData& d : layers)
            if (d.defence < -1 || d.defence > MaxDefence)
                return outside(at + "defence of " + JsonMapper::EnumName(d.paneltype), d.defence, -1, MaxDefence);
    }
    // An empty direction list passes; only the upper limit is tested.
    for (size_t i = 0; i < DropDirs.size(); ++i)
        if (DropDirs[i].size() > (size_t)MaxDropDirs)
            return fail("DropDirs of cell " + n((long long)i) + " holds " + n((long long)DropDirs[i].size()) +
                        " directions, more than " + n(MaxDropDirs));
    // The count and the values are separate tests: at most 81 entries, each a cell index. Repeated
    // cells are not rejected.
    if (focus.size() > (size_t)Cells) return fail("focus holds " + n((long long)focus.size()) + " entries, more than 81");
    for (int f : focus)
        if (f < 0 || f >= Cells) return outside("focus entry", f, 0, Cells - 1);
    // Counts the flags that are set, not the length of appearColor, which is 6 whatever the number
    // of colours in play.
    int inPlay = (int)std::count(appearColor.begin(), appearColor.end(), true);
    if (inPlay < MinColors)
        return fail("appearColor has " + n(inPlay) + " colours in play, fewer than " + n(MinColors));
    if (limit_Move > MaxMoves) return outside("limit_Move", limit_Move, 1, MaxMoves);
    for (const MissionInfo& m : missionInfo)
        if (m.count < 0 || m.count > MaxGoalCount)
            return outside("goal count of " + JsonMapper::EnumName(m.kind), m.count, 0, MaxGoalCount);
    // Only negative scores are refused; the order of the three stars is not compared.
    for (int64_t star : {scoreStar1, scoreStar2, scoreStar3})
        if (star < 0) return fail("a star score is " + std::to_string(star) + ", below 0");
    // These settings share one range, 0 to MaxSpawnValue, and are tested one by one, so a minimum
    // above its maximum is not noticed here. A new spawn setting is covered only once it is added
    // to this table.
    const std::pair<const char*, int> spawn[] = {
        {"food_MaxExist", food_MaxExist},         {"food_Interval", food_Interval},
        {"food_SpawnCnt", food_SpawnCnt},         {"Spiral_MinExist", Spiral_MinExist},
        {"Spiral_MaxExist", Spiral_MaxExist},     {"Spiral_Interval", Spiral_Interval},
        {"Spiral_SpawnCnt", Spiral_SpawnCnt},     {"Donut_MinExist", Donut_MinExist},
        {"Donut_MaxExist", Donut_MaxExist},       {"Donut_Interval", Donut_Interval},
        {"Donut_SpawnCnt", Donut_SpawnCnt},       {"TimeBomb_MinExist", TimeBomb_MinExist},
        {"TimeBomb_MaxExist", TimeBomb_MaxExist}, {"TimeBomb_Interval", TimeBomb_Interval},
        {"TimeBomb_SpawnCnt", TimeBomb_SpawnCnt}, {"TimeBomb_FirstCount", TimeBomb_FirstCount},
        {"Bear_MaxExist", Bear_MaxExist},         {"Bear_Interval", Bear_Interval},
        {"IceCream_Interval", IceCream_Interval}, {"IceCreamCreator_Interval", IceCreamCreator_Interval},
        {"Mystery_MinExist", Mystery_MinExist},   {"Mystery_MaxExist", Mystery_MaxExist},
        {"Mystery_Interval", Mystery_Interval},   {"Mystery_SpawnCnt", Mystery_SpawnCnt},
        {"Chameleon_MinExist", Chameleon_MinExist}, {"Chameleon_MaxExist", Chameleon_MaxExist},
        {"Chameleon_Interval", Chameleon_Interval}, {"Chameleon_SpawnCnt", Chameleon_SpawnCnt},
        {"Key_MinExist", Key_MinExist},           {"Key_MaxExist", Key_MaxExist},
        {"Key_Interval", Key_Interval},           {"Key_SpawnCnt", Key_SpawnCnt}};
    for (auto& [name, v] : spawn)
        if (v < 0 || v > MaxSpawnValue) return outside(name, v, 0, MaxSpawnValue);
    return true;
}
