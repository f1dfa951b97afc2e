/*
 * Checks a stage in three passes: each cell's tiles, piece and colour, then the path its pieces
 * drop along, then the goals, moves, star scores and spawn columns. Faults are gathered as text,
 * so one run reports them together; a wrong board shape alone returns at once, since the later
 * loops index the cells directly.
 */
#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/Stage.h"
#include "match/board/MatchDefine.h"

// What the board and the goals need of a shipped stage file; the faults found, none when good.
inline std::vector<std::string> CheckStage(const Stage& stage) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& f) { faults.push_back(f); };
    std::string shape;
    if (!stage.HasBoardShape(&shape)) return {shape};

    // A copy, because CreateGravity changes the stage and the caller's must stay as loaded.
    Stage s = stage;
    if (!s.isUseGravity) s.CreateGravity();
    auto dirsOf = [&](int i) {
        std::vector<DROP_DIR> d;
        // List entries are dropped here, so a cell holding nothing else counts as having no
        // direction.
        for (DROP_DIR x : s.DropDirs[i])
            if (x != DROP_DIR::List) d.push_back(x);
        return d;
    };

    for (int i = 0; i < Stage::Cells; ++i) {
        std::string at = "cell " + std::to_string(i) + ": ";
        if (dirsOf(i).empty()) fault(at + "no drop direction");
        int floors = 0, holes = 0;
        for (const PanelData& d : s.panels[i].listinfo) {
            // a spawner cell stands in for the floor
            floors += d.paneltype == PanelType::Default_Full || d.paneltype == PanelType::Creator_Empty;
            holes += d.paneltype == PanelType::Default_Empty;
        }
        // A floor together with a hole gives 2 and a bare cell gives 0; both are faults.
        if (floors + holes != 1) fault(at + "needs exactly one floor tile or hole");
        if (holes && s.items[i] != ItemType::None) fault(at + "a hole holds a piece");
        if (s.items[i] == ItemType::CondItem_Last) fault(at + "CondItem_Last is no piece");
        if (s.items[i] == ItemType::Normal && s.colors[i] == ColorType::None) fault(at + "an ordinary piece without colour");
        int c = (int)s.colors[i];
        // Colour numbers 1 to 6 map to appearColor 0 to 5; other values are not looked up.
        if (c >= 1 && c <= 6 && !s.appearColor[c - 1]) fault(at + "a colour not in play");
    }

    // the source chain of every cell ends at the edge of the board (no cycle)
    for (int i = 0; i < Stage::Cells; ++i) {
        std::set<int> seen;
        int x = i % 9, y = i / 9;
        while (x >= 0 && x < 9 && y >= 0 && y < 9) {
            int k = x + 9 * y;
            // A cell met twice means a circle: if cell 0 draws from the right and cell 1 from the
            // left, the walk goes 0, 1, 0 and stops here.
            if (!seen.insert(k).second) {
                fault("cell " + std::to_string(i) + ": its drop sources run in a circle");
                break;
            }
            // Follows the first direction alone. A cell without one, already reported above,
            // counts as fed from above so the walk can go on.
            switch (dirsOf(k).empty() ? DROP_DIR::U : dirsOf(k)[0]) {
                case DROP_DIR::U: --y; break;
                case DROP_DIR::D: ++y; break;
                case DROP_DIR::L: --x; break;
                default: ++x; break;
            }
        }
    }

    int inPlay = 0;
    for (bool b : s.appearColor) inPlay += b;
    if (inPlay < 3) fault("fewer than three colours in play");
    if (s.missionInfo.empty() || s.missionInfo.size() > 4) fault("a stage shows one to four goals");
    for (const MissionInfo& g : s.missionInfo) {
        // the jam and candy-bar goals are counted from the board when the stage starts
        bool fromBoard = g.type == MissionType::Jam || g.type == MissionType::CandyBar;
        if (g.count <= 0 && !fromBoard) fault("a goal with nothing to do");
        int k = (int)g.kind;
        if (g.type == MissionType::OrderN && k >= 1 && k <= 6 && !s.appearColor[k - 1])
            fault("a colour goal for a colour not in play");
        if (g.type == MissionType::OrderN && !s.isOrderNMission) fault("an OrderN goal on a stage without them");
    }
    if (s.limit_Move <= 0) fault("no moves");
    // Strictly rising: 100, 1000, 100000 passes, while two equal scores or a first star at 0 fail.
    if (!(0 < s.scoreStar1 && s.scoreStar1 < s.scoreStar2 && s.scoreStar2 < s.scoreStar3)) fault("star scores out of order");
    bool spawns = false;
    for (bool b : s.defaultSpawnLine) spawns = spawns || b;
    if (!spawns) fault("no column spawns pieces");
    return faults;
}
