// What the editor reads and writes: the round trip of a stage that uses every layer kind, the
// save rule for gravity, the spawn-line toggles, the read-out and a new stage.
#include "core/JFileMgr.h"
#include "editor/DropEBoard.h"
#include "engine/UILabel.h"
#include "engine/UIToggle.h"
#include "tests/editor/EditorFixture.h"
#include "tests/match/PanelStages.h"

namespace {

using P = PanelType;
using T = ConveyerBeltType;
using D = ConveyerBeltDir;
using panelstages::Belt;

void Put(Stage& s, int x, int y, PanelData d) { s.panels[(size_t)(x + 9 * y)].listinfo.push_back(d); }
PanelData Rec(P t, int def = 1, int val = 0, std::optional<std::string> add = std::nullopt) { return {t, def, val, add}; }

// every layer kind, values where the kinds keep them, a belt loop, warps with their pairs,
// focus cells, drop directions of its own and both spawn-line sets
Stage Rich() {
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
    s.limit_Move = 25;
    s.missionInfo = {MissionInfo{MissionType::OrderN, MissionKind::Wafer, 3}};
    return s;
}

}  // namespace

TEST_F(EditorTest, LoadThenRewriteEveryCellThenSaveGivesTheSameText) {
    const std::string text = DataManager::Serialize(Rich());
    root.Write("A/50.txt", text);
    auto* em = Open(50);
    ASSERT_FALSE(em->m_IsNew);
    // as if every cell had been edited: each writes itself back
    for (EBoard* c : em->m_ListEBoard) c->SaveCopyData();
    EXPECT_EQ(em->SaveText(), text);
    // and the belt loop, warps and the jelly king's anchor are what the cells hold
    EXPECT_EQ(Cell(4, 4)->m_ConveyerBeltInfo.Type, T::Mid);
    EXPECT_EQ(Cell(0, 6)->m_WPanelValue, 3);
    EXPECT_EQ(Cell(5, 3)->m_PanelF_Value, 22);
}

TEST_F(EditorTest, WithoutDropDirectionsOfItsOwnAStageSavesWithoutGravity) {
    auto* em = Open(3);
    // Y toggles set: they still go, since a stage without gravity reads no row masks
    em->ToggleSwitch->Set(false);
    Step(1);
    em->List_Toggle[0][2]->Set(true);
    Stage s = *DataManager::Deserialize<Stage>(em->SaveText());
    EXPECT_FALSE(s.isUseGravity);
    EXPECT_FALSE(s.defaultSpawnLineY);
    EXPECT_FALSE(s.KeySpawnLineY);
    for (auto& dirs : s.DropDirs) EXPECT_EQ(dirs, std::vector<DROP_DIR>{DROP_DIR::U});
    EXPECT_NE(em->SaveText().find("\"defaultSpawnLineY\":null"), std::string::npos);

    // one cell's own direction: gravity, and the row masks are kept
    Select("Pieces come from the left");
    Click(Cell(3, 3));
    s = *DataManager::Deserialize<Stage>(em->SaveText());
    EXPECT_TRUE(s.isUseGravity);
    ASSERT_TRUE(s.defaultSpawnLineY);
    EXPECT_TRUE((*s.defaultSpawnLineY)[2]);
    // directions add up: the cell's U stays until the right button clears it
    EXPECT_EQ(s.DropDirs[30], (std::vector<DROP_DIR>{DROP_DIR::U, DROP_DIR::L}));
    Click(Cell(3, 3), 1);
    Click(Cell(3, 3));
    s = *DataManager::Deserialize<Stage>(em->SaveText());
    EXPECT_EQ(s.DropDirs[30], std::vector<DROP_DIR>{DROP_DIR::L});
    // the overlay shows the direction on the side the pieces come from
    EXPECT_TRUE(Cell(3, 3)->Drop_EBoard->gameObject->activeSelf());
}

TEST_F(EditorTest, TheXYSwitchShowsOneSetAtATimeAndKeepsBoth) {
    root.Write("A/51.txt", DataManager::Serialize(Rich()));
    auto* em = Open(51);
    auto& food = em->List_Toggle[1];
    auto states = [&] {
        std::vector<bool> v;
        for (auto* t : food) v.push_back(t->value());
        return v;
    };
    EXPECT_EQ(states(), std::vector<bool>(9, false));  // the X set of food lines
    food[0]->Set(true);
    em->ToggleSwitch->Set(false);
    Step(1);
    EXPECT_EQ(em->ToggleSwitchText->text(), "Y");
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false, false, false, false, false, true, false}));
    food[8]->Set(true);
    em->ToggleSwitch->Set(true);
    Step(1);
    EXPECT_EQ(em->ToggleSwitchText->text(), "X");
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    em->ToggleSwitch->Set(false);
    Step(1);
    em->ToggleSwitch->Set(true);
    Step(1);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    Stage s = *DataManager::Deserialize<Stage>(em->SaveText());
    EXPECT_TRUE(s.foodSpawnLine[0]);
    EXPECT_TRUE((*s.foodSpawnLineY)[8]);
    EXPECT_TRUE((*s.foodSpawnLineY)[1]);
}

TEST_F(EditorTest, AnAllCheckToggleSetsTheNineTogglesOfItsGroupOnly) {
    auto* em = Open(3);
    std::vector<bool> before;
    for (auto* t : em->List_Toggle[0]) before.push_back(t->value());
    Click(Named("UI Root/Editor/CheckGroups/AllCheckGroups/SPIRAL"));
    for (auto* t : em->List_Toggle[2]) EXPECT_TRUE(t->value());
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(em->List_Toggle[0][i]->value(), before[i]);
    Click(Named("UI Root/Editor/CheckGroups/AllCheckGroups/SPIRAL"));
    for (auto* t : em->List_Toggle[2]) EXPECT_FALSE(t->value());
}

TEST_F(EditorTest, TheReadOutCountsKindsOnTheGridInYellow) {
    auto* em = Open(3);
    EXPECT_EQ(em->TextInfo->text(), "");
    Select("Donut");
    Click(Cell(1, 4));
    Click(Cell(2, 4));
    Select("Jam");
    Drag({Cell(4, 4), Cell(5, 4), Cell(6, 4)});
    EXPECT_EQ(em->TextInfo->text(), "Donut\n<color=yellow>2</color>\nJam\n<color=yellow>3</color>\n");
    Select("Piece (red)");
    Click(Cell(1, 4));
    Click(Cell(2, 4));
    EXPECT_EQ(em->TextInfo->text(), "Jam\n<color=yellow>3</color>\n");
}

TEST_F(EditorTest, NewStageWritesAFreshStageAtOnceAndLeavesTheGrid) {
    auto* em = Open(3);
    Select("Jam");
    Click(Cell(4, 4));
    Click(Named("UI Root/Editor/New"));
    auto text = JFileMgr::File_Read_String(root / "A/3.txt");
    ASSERT_TRUE(text);
    Stage s = *DataManager::Deserialize<Stage>(*text);
    for (int i = 0; i < 81; ++i) {
        ASSERT_EQ(s.panels[(size_t)i].listinfo, (std::vector<PanelData>{{P::Default_Full, -1, 0, std::nullopt}})) << i;
        EXPECT_EQ(s.items[(size_t)i], ItemType::Normal);
        EXPECT_EQ(s.colors[(size_t)i], ColorType::Rnd);
    }
    for (auto* line : {&s.defaultSpawnLine, &s.foodSpawnLine, &s.SpiralSpawnLine, &s.DonutSpawnLine, &s.TimeBombSpawnLine})
        EXPECT_EQ(*line, std::vector<bool>(9, true));
    EXPECT_EQ(s.MysterySpawnLine, std::vector<bool>(9, false));
    EXPECT_EQ(s.appearColor, std::vector<bool>(6, true));
    EXPECT_TRUE(s.missionInfo.empty());
    // the grid is as it was until the stage is opened again
    EXPECT_TRUE(Cell(4, 4)->GetLayer(EBoard::M));
    Click(Named("UI Root/Editor/Open"));
    EXPECT_FALSE(Cell(4, 4)->GetLayer(EBoard::M));
}
