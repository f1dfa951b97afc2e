// The editor as a maker uses it: the real scene, the mouse, the files under the stage root,
// and Play into the real game scene.
#include <sys/stat.h>

#include <filesystem>

#include "core/JFileMgr.h"
#include "engine/Input.h"
#include "engine/UILabel.h"
#include "match/board/Board.h"
#include "match/panels/Panel.h"
#include "match/stage/MatchManager.h"
#include "match/stage/StageScene.h"
#include "tests/editor/EditorFixture.h"

namespace {

bool HasPanel(Board* b, PanelType t) {
    for (Panel* p : b->m_ListPanel)
        if (p && p->m_PanelType == t) return true;
    return false;
}

}  // namespace

TEST_F(EditorTest, OpenStageThreePaintABlockerSaveAndPlayThatStage) {
    auto* em = Open(3);
    ASSERT_TRUE(em);
    EXPECT_FALSE(em->m_IsNew);
    EXPECT_FALSE(Cell(4, 4)->GetLayer(EBoard::B));
    // the "Blocks" group shows the fixed block: a left click on it takes it in hand
    Click(Named("UI Root/Editor/Palette/Blocks/Button"));
    ASSERT_TRUE(em->SelectComp());
    EXPECT_EQ(em->SelectComp()->m_Caption, "Fixed block");
    Click(Cell(4, 4));
    ASSERT_TRUE(Cell(4, 4)->GetLayer(EBoard::B));
    EXPECT_EQ(Cell(4, 4)->GetLayer(EBoard::B)->paneltype, PanelType::Fixed_Block);
    EXPECT_FALSE(Cell(4, 4)->HasItem());  // a blocker takes the cell instead of a piece

    Click(Named("UI Root/Editor/Save"));
    auto saved = JFileMgr::File_Read_String(root / "A/3.txt");
    ASSERT_TRUE(saved);
    std::string why;
    auto record = DataManager::ParseStage(*saved, why);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->panels[40].listinfo.back().paneltype, PanelType::Fixed_Block);
    EXPECT_EQ(record->items[40], ItemType::None);

    Click(Named("UI Root/Editor/Play"));
    ASSERT_TRUE(StepUntil([] { return MatchManager::Instance && MatchManager::Instance->IsSetupDone(); }, 600));
    auto* mm = MatchManager::Instance;
    EXPECT_EQ(mm->m_StageIndex, 3);
    EXPECT_TRUE(HasPanel(mm->GetBoard(4, 4), PanelType::Fixed_Block));
    EXPECT_FALSE(HasPanel(mm->GetBoard(3, 4), PanelType::Fixed_Block));
    EXPECT_FALSE(EditorManager::Instance);  // the editor scene is gone
}

TEST_F(EditorTest, PaintingDragsAndTheRightButtonErases) {
    Open(3);
    Select("Bread 2");
    Drag({Cell(2, 4), Cell(3, 4), Cell(4, 4)});
    for (int x : {2, 3, 4}) {
        ASSERT_TRUE(Cell(x, 4)->GetLayer(EBoard::B)) << x;
        EXPECT_EQ(Cell(x, 4)->GetLayer(EBoard::B)->defence, 2);
    }
    Drag({Cell(3, 4), Cell(4, 4)}, 1);
    EXPECT_TRUE(Cell(2, 4)->GetLayer(EBoard::B));
    EXPECT_FALSE(Cell(3, 4)->GetLayer(EBoard::B));
    EXPECT_FALSE(Cell(4, 4)->GetLayer(EBoard::B));
    // erasing a blocker gives the cell back an ordinary random piece
    EXPECT_EQ(Cell(3, 4)->m_ItemType, ItemType::Normal);
    EXPECT_EQ(Cell(3, 4)->m_ColorType, ColorType::Rnd);
}

TEST_F(EditorTest, TheRightButtonOpensAGroupsFoldOutAndALeftClickPicksAnEntry) {
    Open(3);
    auto* crackers = Named("UI Root/Editor/Palette/Crackers/Button");
    auto* group = crackers->GetComponent<CompManager>();
    Click(crackers, 1);
    ASSERT_TRUE(group->m_ShowExtention);
    Click(Named("UI Root/Editor/Palette/Crackers/Button/Extension/Cracker (blue)"));
    EXPECT_FALSE(group->m_ShowExtention);
    EXPECT_EQ(group->ShowComp->m_Caption, "Cracker (blue)");
    EXPECT_EQ(EditorManager::Instance->SelectComp(), group->ShowComp);
    // a group of one entry has no fold-out
    auto* belt = Named("UI Root/Editor/Palette/Belt/Button");
    Click(belt, 1);
    EXPECT_FALSE(belt->GetComponent<CompManager>()->m_ShowExtention);
}

TEST_F(EditorTest, AStageWithNoFileStartsFreshAndMarkedNew) {
    auto* em = Open(777, 2);
    EXPECT_TRUE(em->m_IsNew);
    EXPECT_EQ(em->CSD.panels[0].listinfo.size(), 1u);
    EXPECT_EQ(em->CSD.panels[0].listinfo[0].paneltype, PanelType::Default_Full);
    EXPECT_FALSE(JFileMgr::File_Exist(root / "C/777.txt"));
    em->SaveStage();
    EXPECT_TRUE(JFileMgr::File_Exist(root / "C/777.txt"));
    EXPECT_FALSE(em->m_IsNew);
    // the game reads the set's copy first
    auto back = DataManager::LoadStage(777, 2);
    EXPECT_FALSE(back);  // a fresh stage has no moves yet: the game refuses it, the editor does not
    std::string why;
    EXPECT_TRUE(DataManager::ParseStageDraft(*JFileMgr::File_Read_String(root / "C/777.txt"), why)) << why;
}

TEST_F(EditorTest, TheStageNumberAndSetStayInRange) {
    auto* em = Open(1);
    em->StepStage(-5);
    EXPECT_EQ(em->m_Stage, 1);
    em->StepSet(-1);
    EXPECT_EQ(em->m_Set, 0);
    em->StepSet(40);
    EXPECT_EQ(em->m_Set, 25);
    EXPECT_FALSE(DataManager::EditorStagePath(1, 26));
    EXPECT_FALSE(DataManager::EditorStagePath(1, -18));
    EXPECT_FALSE(DataManager::EditorStagePath(0, 0));
    EXPECT_EQ(*DataManager::EditorStagePath(12, 25), root.Path() + "/Z/12.txt");
    EXPECT_FALSE(DataManager::SaveStage(0, Stage{}, 0));
}

// Saved back where it was opened; through a link the linked file is what changes, and the
// link stays a link.
TEST_F(EditorTest, AFileOpenedByPathIsSavedBackThere) {
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "through a link" : "the file itself");
        Stage s = EditorManager::NewStageRecord();
        s.limit_Move = 9;
        root.Write("mine/level.json", DataManager::Serialize(s));
        std::string opened = root / "mine/level.json";
        if (linked) {
            opened = root / "mine/link.json";
            std::filesystem::remove(opened);
            std::filesystem::create_symlink("level.json", opened);
        }
        auto* em = OpenFile(opened);
        EXPECT_FALSE(em->m_IsNew);
        Select("Jam");
        Click(Cell(0, 0));
        EXPECT_TRUE(em->SaveStage());
        EXPECT_EQ(std::filesystem::is_symlink(opened), linked);
        std::string why;
        auto back = DataManager::ParseStage(*JFileMgr::File_Read_String(root / "mine/level.json"), why);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->limit_Move, 9);
        EXPECT_EQ(back->panels[0].listinfo.back().paneltype, PanelType::Jam);
    }
}

// A file that is there but does not open is the maker's work (a hand edit gone wrong): the
// editor shows a fresh stage, and neither Save nor Play writes over the file; New does.
TEST_F(EditorTest, AStageFileThatDoesNotOpenIsNeverSavedOver) {
    struct Case {
        const char* name;
        std::string rel;  // under the stage root
        bool byPath;
        bool fifo;
    };
    const Case cases[] = {{"a damaged copy of a numbered stage", "A/3.txt", false, false},
                          {"a damaged file opened by path", "mine/level.json", true, false},
                          {"a FIFO opened by path", "mine/pipe.txt", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = root / c.rel;
        const std::string text = "{\"panels\": [ oops";
        if (c.fifo) {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            root.Write(c.rel, text);
        }
        auto* em = c.byPath ? OpenFile(path) : Open(3);
        ASSERT_TRUE(em);
        EXPECT_TRUE(em->m_IsNew);
        EXPECT_NE(em->StatusText->text().find("cannot open"), std::string::npos);
        EXPECT_FALSE(em->SaveStage());
        EXPECT_NE(em->StatusText->text().find("NOT saved"), std::string::npos);
        Click(Named("UI Root/Editor/Play"));
        Step(2);
        EXPECT_TRUE(EditorManager::Instance);  // no play of what did not save
        if (c.fifo) {
            EXPECT_TRUE(std::filesystem::is_fifo(path));
        } else {
            EXPECT_EQ(*JFileMgr::File_Read_String(path), text);
        }
        // New replaces it on purpose, and saves go there again
        em->NewStage();
        EXPECT_TRUE(JFileMgr::File_Exist(path));
        EXPECT_TRUE(em->SaveStage());
        std::string why;
        EXPECT_TRUE(DataManager::ParseStageDraft(*JFileMgr::File_Read_String(path), why)) << why;
    }
}
