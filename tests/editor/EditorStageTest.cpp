// What the editor reads and writes: the round trip of a stage that uses every layer kind, the
// save rule for gravity, the spawn-line toggles, the read-out and a new stage.
#include "core/JFileMgr.h"
#include "editor/DropEBoard.h"
#include "engine/UILabel.h"
#include "engine/UIToggle.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/RichStage.h"

namespace {

using P = PanelType;
using T = ConveyerBeltType;
using D = ConveyerBeltDir;
using richstage::Rich;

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
