#include "core/Stage.h"

#include "core/ConveyerBeltInfo.h"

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
    if (isUseGravity && DropDirs.size() < (size_t)Cells)
        return fail("DropDirs holds " + std::to_string(DropDirs.size()) + " cells, not 81");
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
        if (m->has_value() && !sized((*m)->size(), Lines))
            return fail(std::string(name) + " holds " + std::to_string((*m)->size()) + " flags, not 9");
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
    if (isJellyKingMission) return fail("a jelly-king goal, which can never be completed");
    for (const MissionInfo& m : missionInfo)
        if (m.type == MissionType::JellyKing) return fail("a jelly-king goal, which can never be completed");
    // candy-bar anchors and the size of their bars (width, height)
    struct Bar {
        PanelType anchor;
        int w, h;
    };
    static constexpr Bar bars[] = {{PanelType::CandyBar_R2V_A, 1, 2},
                                   {PanelType::CandyBar_R6V_A, 2, 3},
                                   {PanelType::CandyBar_R2_A, 2, 1},
                                   {PanelType::CandyBar_R4_A, 2, 2},
                                   {PanelType::CandyBar_R6_A, 3, 2}};
    auto hasCage = [&](int x, int y) {
        if (x < 0 || x >= Lines || y < 0 || y >= Lines) return false;
        for (const PanelData& d : panels[(size_t)(x + Lines * y)].listinfo)
            if (d.paneltype == PanelType::CandyBar_Cage) return true;
        return false;
    };
    for (int i = 0; i < (int)panels.size(); ++i) {
        const std::string at = "cell " + std::to_string(i) + ": ";
        for (const PanelData& d : panels[(size_t)i].listinfo) {
            if (d.paneltype == PanelType::JellyKing && (d.value < 0 || d.value >= Cells))
                return fail(at + "jelly-king anchor " + std::to_string(d.value) + " is no cell");
            if (d.paneltype == PanelType::Ring && (d.defence < 1 || d.defence > 7))
                return fail(at + "ring colour " + std::to_string(d.defence) + " out of range");
            if (d.paneltype == PanelType::ConveyerBelt &&
                !(d.addData && JsonMapper::FromText<ConveyerBeltInfo>(*d.addData)))
                return fail(at + "belt record missing or out of range");
            for (const Bar& b : bars) {
                if (d.paneltype != b.anchor) continue;
                bool caged = false;
                for (int y = 0; y < b.h; ++y)
                    for (int x = 0; x < b.w; ++x) caged = caged || hasCage(i % Lines + x, i / Lines + y);
                if (!caged) return fail(at + "a candy bar without cages can never be collected");
            }
        }
    }
    return true;
}
