#pragma once
// A stage that uses every layer kind, values where the kinds keep them, a belt loop, warps
// with their pairs, focus cells, drop directions of its own and both spawn-line sets.
#include <optional>
#include <string>

#include "core/Stage.h"
#include "tests/match/PanelStages.h"

namespace richstage {

using P = PanelType;
using T = ConveyerBeltType;
using D = ConveyerBeltDir;
using panelstages::Belt;

inline void Put(Stage& s, int x, int y, PanelData d) { s.panels[(size_t)(x + 9 * y)].listinfo.push_back(d); }
inline PanelData Rec(P t, int def = 1, int val = 0, std::optional<std::string> add = std::nullopt) { return {t, def, val, add}; }

// every layer kind, values where the kinds keep them, a belt loop, warps with their pairs,
// focus cells, drop directions of its own and both spawn-line sets
inline Stage Rich() {
    Stage s;
    for (auto& p : s.panels) p.listinfo = {Rec(P::Default_Full, 1)};
    for (int i = 0; i < 81; ++i) s.colors[(size_t)i] = ColorType::Rnd;
    s.panels[0].listinfo = {Rec(P::Default_Empty, -1)};
    s.items[0] = ItemType::None;
    s.colors[0] = ColorType::None;
    s.panels[1].listinfo = {Rec(P::Creator_Empty, 1)};
    s.items[1] = ItemType::None;
    s.colors[1] = ColorType::None;
    Put(s, 2, 0, Rec(P::Wafer_floor, 2));
    Put(s, 3, 0, Rec(P::Jam, 1));
    Put(s, 4, 0, Rec(P::Ice_Cage, 3));
    Put(s, 5, 0, Rec(P::Creator_Key_Food, 1));
    Put(s, 6, 0, Rec(P::Lolly_Cage, 2, 7));  // a value the editor does not edit stays
    // blockers: no piece
    const P blocks[] = {P::Fixed_Block, P::Bread_Block, P::IceCream_Block, P::IceCream_Creator, P::Cracker,
                        P::S_Tree, P::Ring, P::CandyBar_Cage};
    for (int k = 0; k < 8; ++k) {
        Put(s, k, 1, Rec(blocks[k], k == 4 || k == 6 ? 3 : 2));
        s.items[(size_t)(9 + k)] = ItemType::None;
        s.colors[(size_t)(9 + k)] = ColorType::None;
    }
    Put(s, 8, 1, Rec(P::MagicColor, 1));
    // a cake, a jewel tree, a jelly king and a candy bar under its cages
    const P cake[] = {P::Cake_A, P::Cake_B, P::Cake_C, P::Cake_D};
    const P tree[] = {P::JewelTree_A, P::JewelTree_B, P::JewelTree_C, P::JewelTree_D};
    for (int k = 0; k < 4; ++k) {
        int cx = k % 2, cy = 2 + k / 2;
        Put(s, cx, cy, Rec(cake[k], 3));
        Put(s, 2 + cx, cy, Rec(tree[k], 1));
        Put(s, 4 + cx, cy, Rec(P::JellyKing, 3, 4 + 9 * 2));
        for (int x : {cx, 2 + cx, 4 + cx}) {
            s.items[(size_t)(x + 9 * cy)] = ItemType::None;
            s.colors[(size_t)(x + 9 * cy)] = ColorType::None;
        }
    }
    Put(s, 6, 2, Rec(P::CandyBar_R2V_A, 1));
    Put(s, 6, 2, Rec(P::CandyBar_Cage, 2));
    Put(s, 6, 3, Rec(P::CandyBar_R2V_B, 1));
    Put(s, 6, 3, Rec(P::CandyBar_Cage, 1));
    for (int y : {2, 3}) s.items[(size_t)(6 + 9 * y)] = ItemType::None, s.colors[(size_t)(6 + 9 * y)] = ColorType::None;
    // a belt loop round a 2 x 2 square (cells 40, 41, 50, 49)
    Put(s, 4, 4, Rec(P::ConveyerBelt, 1, 0, Belt(T::Mid, D::Bottom, D::Right, 40)));
    Put(s, 5, 4, Rec(P::ConveyerBelt, 1, 0, Belt(T::Mid, D::Left, D::Bottom, 40)));
    Put(s, 5, 5, Rec(P::ConveyerBelt, 1, 0, Belt(T::Mid, D::Top, D::Left, 40)));
    Put(s, 4, 5, Rec(P::ConveyerBelt, 1, 0, Belt(T::Mid, D::Right, D::Top, 40)));
    // warps with their pairs, the food exit and the bear start
    Put(s, 0, 6, Rec(P::Warp_In, 1, 3));
    Put(s, 8, 6, Rec(P::Warp_Out, 1, 3));
    Put(s, 1, 8, Rec(P::FoodArrive, 1));
    Put(s, 2, 8, Rec(P::JellyBearStart, 1));
    // a cage over a goal floor, with a piece of its own
    Put(s, 7, 7, Rec(P::Wafer_floor, 1));
    Put(s, 7, 7, Rec(P::Ice_Cage, 1));
    s.items[70] = ItemType::Donut;
    s.colors[70] = ColorType::None;
    s.items[71] = ItemType::Line_X;
    s.colors[71] = ColorType::RED;
    s.focus = {40, 13, 71};
    s.CreateGravity();
    for (int x = 0; x < 9; ++x) s.DropDirs[(size_t)(x + 9 * 7)] = {DROP_DIR::L};
    s.DropDirs[8] = {DROP_DIR::L, DROP_DIR::U};  // two sides, in the file's order
    s.DropDirs[60] = {DROP_DIR::List};
    s.isUseGravity = true;
    s.defaultSpawnLine = {true, false, true, false, true, false, true, false, true};
    s.foodSpawnLineY = std::vector<bool>{false, true, false, false, false, false, false, true, false};
    s.KeySpawnLine[4] = true;
    s.appearColor = {true, true, true, true, true, false};
    s.limit_Move = 25;
    s.missionInfo = {MissionInfo{MissionType::OrderN, MissionKind::Wafer, 3}};
    return s;
}


}  // namespace richstage
