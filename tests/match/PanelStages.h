#pragma once
// Small stages with one multi-cell or moving panel kind each, for the board tests and for
// quillaby-sim runs.
#include <optional>
#include <string>
#include <vector>

#include "core/ConveyerBeltInfo.h"
#include "core/JsonMapper.h"
#include "core/Stage.h"
#include "tests/match/MatchStageFixture.h"

namespace panelstages {

// '.' a floor tile with a piece of a random colour, '#' a hole; rows from the top, cells not
// drawn are holes. Pieces fall down; a colour goal the sim can reach.
inline Stage Board(const std::vector<std::string>& rows, int moves = 15,
                   std::vector<MissionInfo> goals = {{MissionType::OrderN, MissionKind::Red, 40}}) {
    struct Drawing : MatchStageTest {
        using MatchStageTest::Draw;
    };
    Stage s = Drawing::Draw(rows, moves, std::move(goals), 4);
    s.scoreStar2 = 3000;
    s.scoreStar3 = 8000;
    return s;
}

// a layer on top of the cell's stack; a layer that takes the cell's place removes its piece
inline void Layer(Stage& s, int x, int y, PanelType type, int def = 1, int val = 0,
                  std::optional<std::string> add = std::nullopt, bool keepPiece = false) {
    size_t i = (size_t)(x + 9 * y);
    s.panels[i].listinfo.push_back({type, def, val, std::move(add)});
    if (!keepPiece) {
        s.items[i] = ItemType::None;
        s.colors[i] = ColorType::None;
    }
}

inline std::string Belt(ConveyerBeltType type, ConveyerBeltDir in, ConveyerBeltDir out, int warp) {
    return JsonMapper::ToText(ConveyerBeltInfo{type, in, out, warp});
}

inline const std::vector<std::string>& Full() {
    static const std::vector<std::string> rows(9, ".........");
    return rows;
}

// a cake at (3, 3)..(4, 4), quarters at the given defence
inline Stage Cake(int def = 3) {
    Stage s = Board(Full());
    const PanelType q[] = {PanelType::Cake_A, PanelType::Cake_B, PanelType::Cake_C, PanelType::Cake_D};
    for (int k = 0; k < 4; ++k) Layer(s, 3 + k % 2, 3 + k / 2, q[k], def);
    return s;
}

// a 2 x 1 bar at (2, 4) and a 2 x 2 bar at (5, 2), under cages, with their goal
inline Stage CandyBar() {
    Stage s = Board(Full(), 15, {{MissionType::CandyBar, MissionKind::CandyBar, 0}});
    s.isOrderNMission = false;
    s.isCandyBarMission = true;
    s.missionType = MissionType::CandyBar;
    Layer(s, 2, 4, PanelType::CandyBar_R2_A);
    Layer(s, 3, 4, PanelType::CandyBar_R2_B);
    const PanelType r4[] = {PanelType::CandyBar_R4_A, PanelType::CandyBar_R4_B, PanelType::CandyBar_R4_C,
                            PanelType::CandyBar_R4_D};
    for (int k = 0; k < 4; ++k) Layer(s, 5 + k % 2, 2 + k / 2, r4[k]);
    for (auto [x, y] : {std::pair{2, 4}, {3, 4}, {5, 2}, {6, 2}, {5, 3}, {6, 3}}) Layer(s, x, y, PanelType::CandyBar_Cage);
    return s;
}

inline Stage JewelTree() {
    Stage s = Board(Full());
    const PanelType q[] = {PanelType::JewelTree_A, PanelType::JewelTree_B, PanelType::JewelTree_C,
                           PanelType::JewelTree_D};
    for (int k = 0; k < 4; ++k) Layer(s, 3 + k % 2, 4 + k / 2, q[k]);
    return s;
}

inline Stage JellyKing(int def = 3) {
    Stage s = Board(Full());
    const int anchor = 3 + 9 * 3;
    for (int k = 0; k < 4; ++k) Layer(s, 3 + k % 2, 3 + k / 2, PanelType::JellyKing, def, anchor);
    return s;
}

// jars over two pieces, with their goal (no keys fall here: the jars stay shut)
inline Stage Bottle() {
    Stage s = Board(Full(), 15, {{MissionType::OrderN, MissionKind::Bottle, 0}});
    Layer(s, 2, 6, PanelType::Bottle_Cage, 2, 0, std::nullopt, true);
    Layer(s, 6, 6, PanelType::Bottle_Cage, 1, 0, std::nullopt, true);
    return s;
}

// rings below the top row: one red, one of the colours in play
inline Stage Ring() {
    Stage s = Board(Full());
    Layer(s, 2, 4, PanelType::Ring, (int)ColorType::RED);
    Layer(s, 6, 4, PanelType::Ring, (int)ColorType::Rnd);
    return s;
}

// a belt along row 7 from the left edge to the right edge, and a start-to-end loop
inline Stage Belts() {
    Stage s = Board(Full());
    using T = ConveyerBeltType;
    using D = ConveyerBeltDir;
    const int warp = 0 + 9 * 7;
    for (int x = 0; x < 9; ++x) {
        T t = x == 0 ? T::Start : x == 8 ? T::End : T::Mid;
        Layer(s, x, 7, PanelType::ConveyerBelt, 1, 0, Belt(t, D::Left, D::Right, warp), true);
    }
    return s;
}

}  // namespace panelstages
