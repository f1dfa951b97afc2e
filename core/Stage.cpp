#include "core/Stage.h"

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
