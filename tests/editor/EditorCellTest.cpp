// One editor cell's rules: what a placed panel does to the other layers, multi-cell footprints
// at the grid's edges, belt paths from a drag and the wheel.
#include "editor/Comp.h"
#include "engine/Input.h"
#include "tests/editor/EditorFixture.h"

namespace {

using P = PanelType;
using T = ConveyerBeltType;
using D = ConveyerBeltDir;

class EditorCellTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Open(3);  // a 9 x 9 stage of plain floors and random pieces in its middle rows
    }
    PanelComp* Panel(P t, int def = 1) { return CompManager::GetPanelComp(t, def); }
    // the kinds on a cell, D to W
    std::vector<P> Kinds(EBoard* c) {
        std::vector<P> v;
        for (auto& r : c->Records()) v.push_back(r.paneltype);
        return v;
    }
};

}  // namespace

TEST_F(EditorCellTest, APlacedPanelKeepsTheCellsLayersConsistent) {
    struct Row {
        const char* what;
        std::vector<std::pair<P, int>> before;  // placed first, in order
        ItemType piece;                          // then this piece
        P placed;
        std::vector<P> after;
        bool hasPiece;
    };
    const Row rows[] = {
        {"a creator clears goal floor, block, cage, marker and piece",
         {{P::Wafer_floor, 1}, {P::Ice_Cage, 1}, {P::Warp_In, 1}}, ItemType::Normal, P::Creator_Food,
         {P::Default_Full, P::Creator_Food}, false},
        {"magic colour takes the goal floor", {{P::Jam, 1}}, ItemType::Normal, P::MagicColor,
         {P::Default_Full, P::MagicColor}, true},
        {"a hole clears everything", {{P::Wafer_floor, 1}, {P::Lolly_Cage, 1}}, ItemType::Normal, P::Default_Empty,
         {P::Default_Empty}, false},
        {"a floor on a hole gives it a random piece", {{P::Default_Empty, -1}}, ItemType::None, P::Default_Full,
         {P::Default_Full}, true},
        {"a blocker takes the piece, keeps the goal floor", {{P::Wafer_floor, 2}}, ItemType::Normal, P::Bread_Block,
         {P::Default_Full, P::Wafer_floor, P::Bread_Block}, false},
        {"a goal floor is refused under a fixed block", {{P::Fixed_Block, 1}}, ItemType::None, P::Jam,
         {P::Default_Full, P::Fixed_Block}, false},
        {"a cage keeps the piece", {}, ItemType::Normal, P::Ice_Cage, {P::Default_Full, P::Ice_Cage}, true},
        {"a block on a hole lays a floor first", {{P::Default_Empty, -1}}, ItemType::None, P::Cracker,
         {P::Default_Full, P::Cracker}, false},
        {"a spawner cell clears everything", {{P::Jam, 1}, {P::Bread_Block, 1}}, ItemType::None, P::Creator_Empty,
         {P::Creator_Empty}, false},
    };
    for (const Row& r : rows) {
        EBoard* c = Cell(4, 4);
        c->DeletePanel(Panel(P::Default_Full, -1));  // a hole
        c->SetPanel(Panel(P::Default_Full, -1), true);
        for (auto& [t, def] : r.before) c->SetPanel(CompManager::GetPanelComp(t, def), true);
        if (r.piece != ItemType::None) c->SetItem(CompManager::GetItemComp(r.piece, ColorType::Rnd), true);
        auto* entry = CompManager::GetPanelComp(r.placed, r.placed == P::Default_Full || r.placed == P::Default_Empty ||
                                                               r.placed == P::Creator_Empty ? -1 : 1);
        ASSERT_TRUE(entry) << r.what;
        c->SetPanel(entry, true);
        EXPECT_EQ(Kinds(c), r.after) << r.what;
        EXPECT_EQ(c->HasItem(), r.hasPiece) << r.what;
        // what the cell holds is what the stage record holds
        EXPECT_EQ(EditorManager::Instance->CSD.panels[40].listinfo, c->Records()) << r.what;
        EXPECT_EQ(EditorManager::Instance->CSD.items[40], c->m_ItemType) << r.what;
    }
}

TEST_F(EditorCellTest, MultiCellPanelsGoInWholeOrNotAtAll) {
    struct Row {
        const char* what;
        P kind;
        int anchor;
        std::vector<int> cells;  // empty: refused
    };
    const Row rows[] = {
        {"cake in the middle", P::Cake_A, 30, {30, 31, 39, 40}},
        {"cake on cell 80", P::Cake_A, 80, {}},
        {"cake on the bottom row", P::Cake_A, 75, {}},
        {"cake in the last column", P::Cake_A, 17, {}},
        {"candy bar 3x2 one column short", P::CandyBar_R6_A, 7, {}},
        {"candy bar 3x2 at the right edge", P::CandyBar_R6_A, 6, {6, 7, 8, 15, 16, 17}},
        {"candy bar 2x3 two rows short", P::CandyBar_R6V_A, 64, {}},
        {"jelly king in the last column", P::JellyKing, 26, {}},
        {"jelly king past cell 80", P::JellyKing, 72, {}},
        {"jewel tree", P::JewelTree_A, 0, {0, 1, 9, 10}},
    };
    for (const Row& r : rows) {
        Open(3);
        const PanelComp* entry = Panel(r.kind, r.kind == P::JellyKing ? 3 : 1);
        ASSERT_TRUE(entry) << r.what;
        EBoard* a = EditorManager::Instance->GetEBoard(r.anchor);
        EXPECT_EQ(a->SetPanel_Click(entry), !r.cells.empty()) << r.what;
        int covered = 0;
        for (EBoard* c : EditorManager::Instance->m_ListEBoard)
            for (auto& rec : c->Records())
                if (EBoard::LayerOf(rec.paneltype) != EBoard::D && rec.paneltype != P::CandyBar_Cage) ++covered;
        EXPECT_EQ(covered, (int)r.cells.size()) << r.what;
        for (int i : r.cells) EXPECT_EQ(EditorManager::Instance->GetEBoard(i)->Records().size(), 2u) << r.what << " " << i;
    }
    // erasing one quarter erases the whole cake; a jelly king's cells all point at its anchor
    Open(3);
    Cell(3, 3)->SetPanel_Click(Panel(P::Cake_A, 2));
    Cell(4, 4)->DeletePanel(Panel(P::Cake_A, 2));
    for (int i : {30, 31, 39, 40}) EXPECT_FALSE(EditorManager::Instance->GetEBoard(i)->GetLayer(EBoard::B)) << i;
    Cell(3, 3)->SetPanel_Click(Panel(P::JellyKing, 3));
    for (int i : {30, 31, 39, 40}) EXPECT_EQ(EditorManager::Instance->CSD.panels[(size_t)i].listinfo.back().value, 30) << i;
    Cell(3, 4)->DeletePanel(Panel(P::JellyKing, 3));
    for (int i : {30, 31, 39, 40}) EXPECT_FALSE(EditorManager::Instance->GetEBoard(i)->GetLayer(EBoard::F)) << i;
}

TEST_F(EditorCellTest, ABeltIsLaidByDraggingItsPath) {
    Select("Conveyor belt (drag a path)");
    // an L: right, then down
    Drag({Cell(2, 2), Cell(3, 2), Cell(3, 3)});
    auto& a = Cell(2, 2)->m_ConveyerBeltInfo;
    auto& b = Cell(3, 2)->m_ConveyerBeltInfo;
    auto& c = Cell(3, 3)->m_ConveyerBeltInfo;
    EXPECT_EQ(a.Type, T::Start);
    EXPECT_EQ(a.Dir_In, D::Left);
    EXPECT_EQ(a.Dir_Out, D::Right);
    EXPECT_EQ(b.Type, T::Mid);
    EXPECT_EQ(b.Dir_In, D::Left);
    EXPECT_EQ(b.Dir_Out, D::Bottom);
    EXPECT_EQ(c.Type, T::End);
    EXPECT_EQ(c.Dir_In, D::Top);
    EXPECT_EQ(c.Dir_Out, D::Right);
    for (auto* info : {&a, &b, &c}) EXPECT_EQ(info->WaropIndex, 20);
    auto written = JsonMapper::FromText<ConveyerBeltInfo>(*EditorManager::Instance->CSD.panels[21].listinfo.back().addData);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Dir_Out, D::Bottom);

    // a square whose last cell lies beside its first, the ends facing each other: a loop
    Drag({Cell(5, 5), Cell(6, 5), Cell(6, 6), Cell(5, 6)});
    EXPECT_EQ(Cell(5, 5)->m_ConveyerBeltInfo.Dir_In, D::Left);
    // the start's in-side is Left (its fresh value), not the end below it: still open
    EXPECT_EQ(Cell(5, 5)->m_ConveyerBeltInfo.Type, T::Start);
    // turning the start's in-side toward the end closes it (wheel down: Left -> Top -> Right -> Bottom)
    for (int i = 0; i < 3; ++i) Cell(5, 5)->Wheel(-1);
    EXPECT_EQ(Cell(5, 5)->m_ConveyerBeltInfo.Dir_In, D::Bottom);
    for (int i = 0; i < 3; ++i) Cell(5, 6)->Wheel(-1);  // the end's out-side: Right -> Bottom -> Left -> Top
    EXPECT_EQ(Cell(5, 5)->m_ConveyerBeltInfo.Type, T::Mid);
    EXPECT_EQ(Cell(5, 6)->m_ConveyerBeltInfo.Type, T::Mid);

    // a drag across a corner takes no cell that is not a side neighbour
    Drag({Cell(0, 7), Cell(1, 8)});
    EXPECT_TRUE(Cell(0, 7)->GetLayer(EBoard::B));
    EXPECT_FALSE(Cell(1, 8)->GetLayer(EBoard::B));
    EXPECT_EQ(Cell(0, 7)->m_ConveyerBeltInfo.Type, T::Start);  // one cell: no path
}

TEST_F(EditorCellTest, TheWheelSetsAWarpsPairWithControlAndNeverBelowZero) {
    Select("Warp in (Ctrl+wheel: pair)");
    Click(Cell(4, 4));
    engine::ScriptedInput::KeyDown(engine::Key::LeftControl);
    Step(1);
    Cell(4, 4)->Wheel(-1);
    EXPECT_EQ(Cell(4, 4)->m_WPanelValue, 0);
    for (int i = 0; i < 3; ++i) Cell(4, 4)->Wheel(1);
    Cell(4, 4)->Wheel(-1);
    EXPECT_EQ(Cell(4, 4)->m_WPanelValue, 2);
    EXPECT_EQ(EditorManager::Instance->CSD.panels[40].listinfo.back().value, 2);
    // through the real wheel: the notch goes to the cell under the pointer
    engine::ScriptedInput::MoveTo(At(Cell(4, 4)));
    engine::ScriptedInput::Scroll(1);
    Step(1);
    EXPECT_EQ(Cell(4, 4)->m_WPanelValue, 3);
    engine::ScriptedInput::KeyUp(engine::Key::LeftControl);
    Step(1);
    Cell(4, 4)->Wheel(-1);  // without Control a warp does not change
    EXPECT_EQ(Cell(4, 4)->m_WPanelValue, 3);
}

TEST_F(EditorCellTest, ControlWithTheRightButtonLeavesACellWithoutAPiece) {
    Select("Piece (red)");
    Click(Cell(4, 4));
    EXPECT_EQ(Cell(4, 4)->m_ColorType, ColorType::RED);
    Click(Cell(4, 4), 1);
    EXPECT_EQ(Cell(4, 4)->m_ColorType, ColorType::Rnd);
    engine::ScriptedInput::KeyDown(engine::Key::LeftControl);
    Step(1);
    Click(Cell(4, 4), 1);
    EXPECT_FALSE(Cell(4, 4)->HasItem());
    EXPECT_EQ(EditorManager::Instance->CSD.items[40], ItemType::None);
}
