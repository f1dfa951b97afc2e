/*
 * Checks how a 9 by 9 board is built, linked, queried, laid out and cleared, using real cells,
 * panels and pieces from the fixture. Tests reach cells through the fixture's grid, by x and y or
 * by index, lay a Stage with SetStage and then read the cells back. Panels and pieces come from
 * object pools, and the panel registries are static members of Board, so state outlives a single
 * stage; several tests exist to show that laying the next stage clears it. Rule queries are driven
 * by a table of flag strings, and the layout tests share one stage that holds the special laying
 * cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "tests/match/BoardFixture.h"

namespace {

using XY = std::pair<int, int>;
// Stands for "no cell" in expected values; it cannot collide with a real position, because
// coordinates start at 0.
constexpr XY kNone{-1, -1};

// Turns a null neighbour into kNone, so a failed comparison shows coordinates instead of a pointer
// and an off-board result can sit in the same table as real cells.
XY Pos(const Board* b) { return b ? XY{b->X, b->Y} : kNone; }

// Keeps the order of the list, so tests that compare with it fix the visiting order as well as the
// set of cells.
std::vector<XY> Cells(const std::vector<Board*>& list) {
    std::vector<XY> out;
    for (auto* b : list) out.push_back(Pos(b));
    return out;
}

class BoardTest : public BoardFixture {};

}  // namespace

// Index and coordinates must agree both ways. Rows are nine cells wide, so index 10 is x 1, y 1.
TEST_F(BoardTest, GridPlacesEveryCellByIndexWithYDownward) {
    // ASSERT rather than EXPECT, because the loop below indexes the list up to 80.
    ASSERT_EQ(grid.m_ListBoard.size(), 81u);
    Stage s = PlainStage();
    grid.SetStage(s);
    for (int i = 0; i < 81; ++i) {
        Board* b = grid.m_ListBoard[i];
        EXPECT_EQ(b->Index(), i);
        EXPECT_EQ(grid.GetBoard(b->X, b->Y), b);
        EXPECT_EQ(grid.GetBoard(i), b);
    }
    // x is checked on its own: 9 + 0 * 9 would otherwise give index 9, which is the valid cell (0,
    // 1).
    EXPECT_EQ(grid.GetBoard(9, 0), nullptr);
    EXPECT_EQ(grid.GetBoard(0, -1), nullptr);
    EXPECT_EQ(grid.GetBoard(81), nullptr);
    // Cells are 0.72 apart: 3 * 0.72 = 2.16 to the right and 2 * 0.72 = 1.44 down, negative
    // because scene y grows upward while board y grows downward.
    auto p = B(3, 2)->transform()->localPosition;
    EXPECT_FLOAT_EQ(p.x, 2.16f);
    EXPECT_FLOAT_EQ(p.y, -1.44f);
    EXPECT_FLOAT_EQ(p.z, 0.f);
    // the top row is highest in the scene
    EXPECT_GT(B(0, 0)->GetBoardPos().y, B(0, 8)->GetBoardPos().y);
    EXPECT_TRUE(B(3, 2)->Equals(B(3, 2)));
    EXPECT_FALSE(B(3, 2)->Equals(B(2, 3)));
}

TEST_F(BoardTest, NeighboursByEveryIndexer) {
    struct Case {
        XY at;
        SQR_DIR dir;
        XY expect;
    };
    // Besides the middle cell, the corners show that a diagonal needs both axes on the board: from
    // (8, 0) BOTTOMLEFT reaches (7, 1), while TOPRIGHT leaves on both axes. NONE gives no cell,
    // not the cell itself.
    const Case cases[] = {
        {{4, 4}, SQR_DIR::TOP, {4, 3}},         {{4, 4}, SQR_DIR::BOTTOM, {4, 5}},
        {{4, 4}, SQR_DIR::LEFT, {3, 4}},        {{4, 4}, SQR_DIR::RIGHT, {5, 4}},
        {{4, 4}, SQR_DIR::TOPRIGHT, {5, 3}},    {{4, 4}, SQR_DIR::TOPLEFT, {3, 3}},
        {{4, 4}, SQR_DIR::BOTTOMLEFT, {3, 5}},  {{4, 4}, SQR_DIR::BOTTOMRIGHT, {5, 5}},
        {{4, 4}, SQR_DIR::NONE, kNone},         {{0, 0}, SQR_DIR::TOP, kNone},
        {{0, 0}, SQR_DIR::LEFT, kNone},         {{0, 0}, SQR_DIR::TOPRIGHT, kNone},
        {{0, 0}, SQR_DIR::BOTTOMRIGHT, {1, 1}}, {{8, 8}, SQR_DIR::BOTTOM, kNone},
        {{8, 8}, SQR_DIR::RIGHT, kNone},        {{8, 8}, SQR_DIR::TOPLEFT, {7, 7}},
        {{8, 0}, SQR_DIR::BOTTOMLEFT, {7, 1}},  {{8, 0}, SQR_DIR::TOPRIGHT, kNone},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.first << "," << c.at.second << " dir " << (int)c.dir);
        EXPECT_EQ(Pos((*B(c.at.first, c.at.second))[c.dir]), c.expect);
    }
    Board* m = B(4, 4);
    EXPECT_EQ(m->Top(), B(4, 3));
    EXPECT_EQ(m->BottomRight(), B(5, 5));
    // the int indexer puts right before left; DROP_DIR goes L then R
    EXPECT_EQ((*m)[0], B(4, 3));
    EXPECT_EQ((*m)[1], B(4, 5));
    EXPECT_EQ((*m)[2], B(5, 4));
    EXPECT_EQ((*m)[3], B(3, 4));
    // The int indexer knows only the four sides, 0 to 3; a value on either side of that range
    // gives null and does not run on into the diagonals.
    EXPECT_EQ((*m)[4], nullptr);
    EXPECT_EQ((*m)[-1], nullptr);
    EXPECT_EQ((*m)[DROP_DIR::U], B(4, 3));
    EXPECT_EQ((*m)[DROP_DIR::D], B(4, 5));
    EXPECT_EQ((*m)[DROP_DIR::L], B(3, 4));
    EXPECT_EQ((*m)[DROP_DIR::R], B(5, 4));
    // List is a marker inside drop direction lists, not a direction, so it has no neighbour.
    EXPECT_EQ((*m)[DROP_DIR::List], nullptr);
}

// Neighbour links held by a pooled cell from its first use would point at the wrong cells once it
// sits at a new index. The test rebuilds a grid from used cells and compares each of the eight
// links with a fresh lookup.
TEST_F(BoardTest, AGridMadeAgainFromPooledCellsHasItsOwnNeighbours) {
    // the cells go back to the pool but one: the next grid takes the rest at other indices
    for (Board* b : grid.m_ListBoard)
        if (b != B(0, 0)) ObjectPool::Return(b->gameObject);
    BoardGrid again;
    again.Create(field->transform());
    ASSERT_EQ(again.m_ListBoard.size(), 81u);
    // Parallel to dx and dy below: entry 4 is TOPRIGHT with step (1, -1). Keep the three arrays in
    // the same order. At the edges GetBoard gives null, so missing neighbours are checked by the
    // same comparison.
    const SQR_DIR dirs[] = {SQR_DIR::TOP,      SQR_DIR::BOTTOM,  SQR_DIR::LEFT,       SQR_DIR::RIGHT,
                            SQR_DIR::TOPRIGHT, SQR_DIR::TOPLEFT, SQR_DIR::BOTTOMLEFT, SQR_DIR::BOTTOMRIGHT};
    const int dx[] = {0, 0, -1, 1, 1, -1, -1, 1}, dy[] = {-1, 1, 0, 0, -1, -1, 1, 1};
    for (Board* b : again.m_ListBoard)
        for (int d = 0; d < 8; ++d)
            EXPECT_EQ((*b)[dirs[d]], again.GetBoard(b->X + dx[d], b->Y + dy[d])) << b->X << "," << b->Y << " " << d;
    // the cells did move: some copy sits at another index than in the first grid
    int moved = 0;
    // Guards the test itself: if each cell came back at its old index, stale links would still be
    // right and the loop above would prove nothing.
    for (int i = 0; i < 81; ++i) moved += again.m_ListBoard[i] != grid.m_ListBoard[i] ? 1 : 0;
    EXPECT_GT(moved, 0);
}

// Fixes both contents and order of the walks and area lookups, including clipping at the edges of
// the board.
TEST_F(BoardTest, WalksAndAreas) {
    // The second argument counts cells including the start, and 0 means walk to the edge. So from
    // (2, 3) a count of 2 gives the start and one more cell, and 1 gives the start alone.
    EXPECT_EQ(Cells(B(2, 3)->GetBoardDir(SQR_DIR::TOP, 0)), (std::vector<XY>{{2, 3}, {2, 2}, {2, 1}, {2, 0}}));
    EXPECT_EQ(Cells(B(2, 3)->GetBoardDir(SQR_DIR::TOP, 2)), (std::vector<XY>{{2, 3}, {2, 2}}));
    EXPECT_EQ(Cells(B(2, 3)->GetBoardDir(SQR_DIR::TOP, 1)), (std::vector<XY>{{2, 3}}));
    EXPECT_EQ(Cells(B(6, 5)->GetBoardDir(SQR_DIR::BOTTOMRIGHT, 0)), (std::vector<XY>{{6, 5}, {7, 6}, {8, 7}}));
    EXPECT_EQ(Cells(B(0, 0)->GetBoardDir(SQR_DIR::LEFT, 0)), (std::vector<XY>{{0, 0}}));
    // With no direction there is no next cell, so the walk ends after the start although five
    // cells were asked for.
    EXPECT_EQ(Cells(B(0, 0)->GetBoardDir(SQR_DIR::NONE, 5)), (std::vector<XY>{{0, 0}}));
    EXPECT_EQ(B(0, 4)->GetBoardDir(SQR_DIR::RIGHT, 0).size(), 9u);

    // With true only the outermost ring is returned, with false the whole square. Cells off the
    // board are left out, so a corner has three cells at distance 1, listed row by row.
    EXPECT_EQ(Cells(B(0, 0)->GetBoardAround(1, true)), (std::vector<XY>{{1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(Cells(B(4, 4)->GetBoardAround(0, false)), (std::vector<XY>{{4, 4}}));
    // At distance 0 the ring is the cell itself, so both modes agree.
    EXPECT_EQ(Cells(B(4, 4)->GetBoardAround(0, true)), (std::vector<XY>{{4, 4}}));
    EXPECT_EQ(Cells(B(4, 4)->GetBoardAround(1, false)),
              (std::vector<XY>{{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}));
    // The ring is the 5 by 5 square without the inner 3 by 3: 25 - 9 = 16.
    EXPECT_EQ(B(4, 4)->GetBoardAround(2, true).size(), 16u);
    EXPECT_EQ(B(4, 4)->GetBoardAround(9, false).size(), 81u);
    // The ring lies wholly off the board, so the result is empty. The huge distance also demands
    // that the search be limited to the board, since stepping through the full square would never
    // finish in practice.
    EXPECT_EQ(B(8, 8)->GetBoardAround(1000000000, true).size(), 0u);
    EXPECT_TRUE(B(4, 4)->GetBoardAround(-1, false).empty());

    // The cell is the top left of a 2 by 2 block, so the area grows from (3, 3) to (4, 4) and is
    // not centred on the cell.
    EXPECT_EQ(Cells(B(3, 3)->GetBoardAround2X2(0, false)), (std::vector<XY>{{3, 3}, {4, 3}, {3, 4}, {4, 4}}));
    // Distance 1 around the block at (0, 0) spans -1 to 2 on both axes. Of that ring only the
    // cells with x or y equal to 2 are on the board.
    EXPECT_EQ(Cells(B(0, 0)->GetBoardAround2X2(1, true)), (std::vector<XY>{{2, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(B(3, 3)->GetBoardAround2X2(1, false).size(), 16u);
    // The 4 by 4 square without the block itself: 16 - 4 = 12.
    EXPECT_EQ(B(3, 3)->GetBoardAround2X2(1, true).size(), 12u);
    EXPECT_EQ(Cells(B(8, 8)->GetBoardAround2X2(0, false)), (std::vector<XY>{{8, 8}}));
}

namespace {

// "-Flag" clears a flag that is set by default, "+Flag" sets one that is clear
void ApplyFlags(Panel* p, const std::string& flags) {
    // pooled copies keep what an earlier case set: start from the defaults
    p->ItemExist = p->ItemDrop = p->ItemMatch = p->ItemSwitch = p->ItemBrust = true;
    p->PanelBrust = p->PanelDestroy = p->ArountBrust = p->TogetherMission = true;
    // Tokens are split at white space: the first character is the sign, the rest the flag name. An
    // empty string therefore leaves the defaults as they are.
    std::istringstream in(flags);
    for (std::string tok; in >> tok;) {
        bool on = tok[0] == '+';
        std::string f = tok.substr(1);
        bool* flag = f == "ItemExist"         ? &p->ItemExist
                     : f == "ItemDrop"        ? &p->ItemDrop
                     : f == "ItemMatch"       ? &p->ItemMatch
                     : f == "ItemSwitch"      ? &p->ItemSwitch
                     : f == "ItemBrust"       ? &p->ItemBrust
                     : f == "PanelBrust"      ? &p->PanelBrust
                     : f == "PanelDestroy"    ? &p->PanelDestroy
                     : f == "ArountBrust"     ? &p->ArountBrust
                     : f == "TogetherMission" ? &p->TogetherMission
                                              : nullptr;
        // A misspelt flag fails the test instead of being ignored. ASSERT returns from this helper
        // only, so the later tokens are skipped while the calling test carries on.
        ASSERT_NE(flag, nullptr) << tok;
        *flag = on;
    }
}

// Unlike the Panel overload this resets nothing: flags that are not named stay as PutPiece left
// them. The expectations for a plain piece need Match, Switch, Drop and m_Brust set, and
// ArountBrust and HaveNextItem clear.
void ApplyFlags(Item* it, const std::string& flags) {
    std::istringstream in(flags);
    for (std::string tok; in >> tok;) {
        bool on = tok[0] == '+';
        std::string f = tok.substr(1);
        bool* flag = f == "Match"          ? &it->Match
                     : f == "Switch"       ? &it->Switch
                     : f == "Drop"         ? &it->Drop
                     : f == "m_Brust"      ? &it->m_Brust
                     : f == "ArountBrust"  ? &it->ArountBrust
                     : f == "HaveNextItem" ? &it->HaveNextItem
                                           : nullptr;
        ASSERT_NE(flag, nullptr) << tok;
        *flag = on;
    }
}

// Pairs each query with the name used in expectTrue. RuleQueries runs this whole table for each
// case, so adding a query here means adding its name to the cases where it answers true.
const std::pair<const char*, bool (Board::*)() const> kQueries[] = {
    {"IsItemExist", &Board::IsItemExist},
    {"IsItemMatch", &Board::IsItemMatch},
    {"IsItemSwitch", &Board::IsItemSwitch},
    {"IsItemDrop", &Board::IsItemDrop},
    {"IsItemBrust", &Board::IsItemBrust},
    {"IsItemArountBrust", &Board::IsItemArountBrust},
    {"IsItemHaveNextItem", &Board::IsItemHaveNextItem},
    {"IsPanelItemExist", &Board::IsPanelItemExist},
    {"IsPanelItemDrop", &Board::IsPanelItemDrop},
    {"IsPanelItemMatch", &Board::IsPanelItemMatch},
    {"IsPanelItemSwitch", &Board::IsPanelItemSwitch},
    {"IsPanelItemBrust", &Board::IsPanelItemBrust},
    {"IsPanelBrust", &Board::IsPanelBrust},
    {"IsPanelDestory", &Board::IsPanelDestory},
    {"IsPanelArountBrust", &Board::IsPanelArountBrust},
    {"IsPanelTogetherMission", &Board::IsPanelTogetherMission},
    {"IsPanelCage", &Board::IsPanelCage},
    {"IsPanelFixed", &Board::IsPanelFixed},
    {"IsPanelNeverMission", &Board::IsPanelNeverMission},
    {"IsPanelBrustDestroy", &Board::IsPanelBrustDestroy},
    {"IsNowPanelBrust", &Board::IsNowPanelBrust},
    {"IsNowItemEmpty", &Board::IsNowItemEmpty},
    {"IsNowItemMatch", &Board::IsNowItemMatch},
    {"IsNowItemSwitch", &Board::IsNowItemSwitch},
    {"IsNowMatchSwitch", &Board::IsNowMatchSwitch},
    {"IsNowItemBrust", &Board::IsNowItemBrust},
    {"IsNowPanelBrustDestroy", &Board::IsNowPanelBrustDestroy},
    {"IsNowBoardBrust", &Board::IsNowBoardBrust},
    {"IsNowItemDrop", &Board::IsNowItemDrop},
    {"IsCondItemDrop", &Board::IsCondItemDrop},
};

// what every query answers for a cell whose layers allow everything
const char* const kEveryLayer = "IsPanelItemExist IsPanelItemDrop IsPanelItemMatch IsPanelItemSwitch IsPanelItemBrust "
                                "IsPanelBrust IsPanelDestory ";
// What a piece with default flags adds on a cell that is at rest. IsCondItemDrop is not tied to
// having a piece: the empty cell answers true to it as well.
const char* const kPlainPiece = "IsItemExist IsItemMatch IsItemSwitch IsItemDrop IsItemBrust IsNowItemMatch "
                                "IsNowItemSwitch IsNowMatchSwitch IsNowItemBrust IsNowBoardBrust IsNowItemDrop "
                                "IsCondItemDrop ";
// a default layer (all nine flags set) adds these
const char* const kSomeLayer = "IsPanelArountBrust IsPanelTogetherMission IsPanelBrustDestroy IsNowPanelBrust "
                               "IsNowPanelBrustDestroy IsNowBoardBrust ";

// One row of the RuleQueries table: how to set up the cell, and which queries must then be true.
struct QueryCase {
    const char* name;
    // An empty string is a piece with default flags; only nullopt leaves the cell without one.
    std::optional<std::string> piece;  // flags of the piece, none for no piece
    // An empty list means no layers at all, while a list holding one empty string means one layer
    // with default flags.
    std::vector<std::string> layers;   // flags of each layer, bottom first
    std::string expectTrue;            // the queries that answer true; all others false
    // Runs after the piece and layers are in place, so it can change the cell's state or add
    // panels that are not layers.
    std::function<void(Board*)> state = nullptr;
    // Copied to the piece, so it has no effect in a case without one. It is measured against
    // Board::m_WarpCount, which the test sets to 2.
    int warpPassCount = 0;
};

}  // namespace

// Builds one cell per case and asks it every query in kQueries, checking the false answers as
// strictly as the true ones.
TEST_F(BoardTest, RuleQueries) {
    Stage s = PlainStage();
    // Names may appear in more than one of these strings, as IsNowBoardBrust does in P and L; they
    // end up in a set, so repeats do no harm.
    const std::string E = kEveryLayer, P = kPlainPiece, L = kSomeLayer;
    // A cell without layers permits everything, and one refusing layer is enough to refuse: the
    // cage's upper layer alone removes IsPanelItemDrop and IsPanelItemSwitch. The state cases show
    // how the queries differ: a bursting piece loses IsNowItemDrop but keeps IsCondItemDrop, and
    // an arriving piece loses only IsNowItemDrop. Warp passes matter only at an entrance, where 1
    // of 2 still lets the piece fall and 2 of 2 does not.
    const QueryCase cases[] = {
        {"empty cell, no layers", std::nullopt, {}, E + "IsNowItemEmpty IsCondItemDrop"},
        {"plain piece, no layers", "", {}, E + P},
        {"plain piece on a default layer", "", {""}, E + P + L},
        {"piece that is hit from the side and has a follower", "+ArountBrust +HaveNextItem -Match", {},
         E + "IsItemExist IsItemSwitch IsItemDrop IsItemBrust IsItemArountBrust IsItemHaveNextItem IsNowItemSwitch "
             "IsNowItemBrust IsNowBoardBrust IsNowItemDrop IsCondItemDrop"},
        {"piece that cannot fall", "-Drop", {}, E + "IsItemExist IsItemMatch IsItemSwitch IsItemBrust IsNowItemMatch "
                                                    "IsNowItemSwitch IsNowMatchSwitch IsNowItemBrust IsNowBoardBrust"},
        {"piece that cannot burst", "-m_Brust", {}, E + "IsItemExist IsItemMatch IsItemSwitch IsItemDrop IsNowItemMatch "
                                                        "IsNowItemSwitch IsNowMatchSwitch IsNowItemDrop IsCondItemDrop"},
        {"fixed block",
         std::nullopt,
         {"-ItemExist -ItemDrop -ItemMatch -ItemSwitch -ItemBrust -PanelBrust -PanelDestroy -ArountBrust "
          "-TogetherMission"},
         "IsPanelFixed IsPanelNeverMission"},
        {"breakable blocker without a piece",
         std::nullopt,
         {"-ItemExist -ItemDrop -ItemMatch -ItemSwitch -ItemBrust"},
         "IsPanelBrust IsPanelDestory " + L},
        {"cage over a piece", "", {"", "-ItemDrop -ItemSwitch"},
         "IsItemExist IsItemMatch IsItemSwitch IsItemDrop IsItemBrust IsPanelItemExist IsPanelItemMatch "
         "IsPanelItemBrust IsPanelBrust IsPanelDestory IsPanelCage IsNowItemMatch IsNowItemBrust IsNowBoardBrust " + L},
        {"top layer that cannot be hit", "", {"", "-PanelBrust"},
         "IsPanelItemExist IsPanelItemDrop IsPanelItemMatch IsPanelItemSwitch IsPanelItemBrust IsPanelDestory "
         "IsPanelArountBrust IsPanelTogetherMission " + P},
        {"lasting floor that shares no goal", std::nullopt, {"-PanelDestroy -TogetherMission"},
         "IsPanelItemExist IsPanelItemDrop IsPanelItemMatch IsPanelItemSwitch IsPanelItemBrust IsPanelBrust "
         "IsPanelArountBrust IsPanelNeverMission IsNowPanelBrust IsNowItemEmpty IsCondItemDrop"},
        {"piece bursting", "", {}, E + "IsItemExist IsItemMatch IsItemSwitch IsItemDrop IsItemBrust IsNowItemMatch "
                                      "IsNowItemSwitch IsNowMatchSwitch IsCondItemDrop",
         [](Board* b) { b->m_ItemBrusting = true; }},
        {"panel bursting", std::nullopt, {""}, E + "IsPanelArountBrust IsPanelTogetherMission IsPanelBrustDestroy "
                                                   "IsNowPanelBrust IsNowItemEmpty IsCondItemDrop",
         [](Board* b) { b->m_PanelBrusting = true; }},
        {"piece arriving", "", {}, E + "IsItemExist IsItemMatch IsItemSwitch IsItemDrop IsItemBrust IsNowItemMatch "
                                      "IsNowItemSwitch IsNowMatchSwitch IsNowItemBrust IsNowBoardBrust IsCondItemDrop",
         [](Board* b) { b->m_DropAnim = true; }},
        {"warp entrance, passes left", "", {}, E + P, [](Board* b) { b->m_IsWarpInBoard = true; }, 1},
        {"warp entrance, passes used up", "", {},
         E + "IsItemExist IsItemMatch IsItemSwitch IsItemDrop IsItemBrust IsNowItemMatch IsNowItemSwitch "
             "IsNowMatchSwitch IsNowItemBrust IsNowBoardBrust",
         [](Board* b) { b->m_IsWarpInBoard = true; }, 2},
        {"passes used up on an ordinary cell", "", {}, E + P, nullptr, 5},
        // the floor tile and the special markers are no layers
        {"floor tile and markers that allow nothing", "", {}, E + P,
         [](Board* b) {
             // Each of these panels refuses everything, yet the answers must stay those of a plain
             // piece, which shows that the queries read m_ListPanel and not the floor or the
             // markers.
             for (Panel* p : {b->DefaultPanel(PanelType::Default_Full, 1, 0, std::nullopt),
                              b->GenSpecialPanel(PanelType::ConveyerBelt, 1, 0, std::nullopt),
                              b->GenSpecialPanel(PanelType::FoodArrive, 1, 0, std::nullopt)})
                 ApplyFlags(p, "-ItemExist -ItemDrop -ItemMatch -ItemSwitch -ItemBrust -PanelBrust -PanelDestroy "
                               "-ArountBrust -TogetherMission");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same cell serves every case, so the stage is laid again to wipe the state left by
        // the case before; a leftover m_DropAnim would make IsNowItemDrop false in the next one.
        grid.SetStage(s);
        Board* b = B(4, 4);
        // Takes the floor away too, so the only panels on the cell are those the case adds.
        b->PanelDestroy();
        // Has to follow SetStage, which sets the count to 0 for a stage without warps.
        Board::m_WarpCount = 2;
        if (c.piece) ApplyFlags(PutPiece(b), *c.piece);
        if (b->m_Item) b->m_Item->m_WarpPassCount = c.warpPassCount;
        for (const auto& flags : c.layers) {
            // Layers are made by hand rather than laid from the stage, so that their flags come
            // from the case and not from the panel type. They are pushed in list order, which
            // keeps the bottom layer first.
            Panel* p = Panel::Make(PanelType::Bread_Block, b->transform());
            p->Init(b, PanelType::Bread_Block, 1, 0, std::nullopt);
            ApplyFlags(p, flags);
            b->m_ListPanel.push_back(p);
        }
        if (c.state) c.state(b);
        std::set<std::string> expect;
        std::istringstream in(c.expectTrue);
        for (std::string q; in >> q;) expect.insert(q);
        for (auto& [name, query] : kQueries) EXPECT_EQ((b->*query)(), expect.count(name) > 0) << name;
        // A name that is not in kQueries would never be compared above, so a typing error in a
        // case would pass unnoticed without this check.
        for (auto& q : expect)
            EXPECT_TRUE(std::any_of(std::begin(kQueries), std::end(kQueries), [&](auto& k) { return q == k.first; }))
                << "no query " << q;
    }
}

namespace {

// A small stage with one of every laying rule.
Stage LayoutFixture() {
    // Each cell starts with a floor, and the entries below stack on top of it in the order they
    // are added.
    Stage s;
    auto floor = PanelData{PanelType::Default_Full, 1, 0, std::nullopt};
    for (auto& p : s.panels) p.listinfo = {floor};
    auto at = [&](int i) -> std::vector<PanelData>& { return s.panels[i].listinfo; };
    auto add = [&](int i, PanelType t, int def = 1, int val = 0, std::optional<std::string> extra = std::nullopt) {
        at(i).push_back({t, def, val, std::move(extra)});
    };
    // Assigns instead of adding, so the hole replaces the floor.
    at(0) = {{PanelType::Default_Empty, 1, 0, std::nullopt}};
    add(10, PanelType::Wafer_floor, 2);
    add(10, PanelType::Ice_Cage, 1);
    // The four parts form a 2 by 2 block on nine-wide rows: 12 and 13 above, 21 and 22 below.
    add(12, PanelType::JewelTree_A);
    add(13, PanelType::JewelTree_B);
    add(21, PanelType::JewelTree_C);
    add(22, PanelType::JewelTree_D);
    // The last argument is the index of the anchor cell, 33, and all four cells carry it, the
    // anchor included. The others are 33 + 1, 33 + 9 and 33 + 10.
    for (int i : {33, 34, 42, 43}) add(i, PanelType::JellyKing, 3, 33);
    add(50, PanelType::MagicColor);
    add(51, PanelType::Ring, 1, 2);
    add(52, PanelType::Bottle_Cage, 2);
    add(53, PanelType::Creator_Food);
    add(54, PanelType::Creator_Empty);
    add(55, PanelType::Jam);
    add(56, PanelType::Cake_A);
    add(57, PanelType::Creator_Key_TimeBomb);
    // The last argument is the warp channel: 7 joins this exit to the entrance at 60.
    add(5, PanelType::Warp_Out, 1, 7);  // the exit comes first in index order
    add(60, PanelType::Warp_In, 1, 7);
    add(61, PanelType::Warp_In, 1, 9);  // no exit on channel 9
    add(70, PanelType::ConveyerBelt, 1, 0, std::string("{}"));
    add(71, PanelType::JellyBearStart);
    add(80, PanelType::FoodArrive);
    s.DropDirs.assign(81, {DROP_DIR::U});
    // List stands between two real directions, so the test can tell removing it from cutting the
    // list short there.
    s.DropDirs[40] = {DROP_DIR::L, DROP_DIR::List, DROP_DIR::U};
    // With List as the only entry nothing is left once it is removed; the cell must then fall back
    // to U.
    s.DropDirs[41] = {DROP_DIR::List};
    s.DropDirs[80] = {DROP_DIR::R};
    s.isUseGravity = true;
    return s;
}

std::vector<PanelType> Kinds(const Board* b) {
    std::vector<PanelType> out;
    for (auto* p : b->m_ListPanel) out.push_back(p->m_PanelType);
    return out;
}

}  // namespace

// Lays the shared stage once and checks the result by area. The entrance without an exit on its
// channel is part of it, and still nothing may be logged.
TEST_F(BoardTest, LaysAStageOntoTheCells) {
    Stage s = LayoutFixture();
    engine::LogCapture log;
    grid.SetStage(s);
    // The streamed text is evaluated only when the check fails, so taking the first line never
    // touches an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    auto cell = [&](int i) { return grid.GetBoard(i); };

    // floors are no layers; a hole is one
    EXPECT_EQ(cell(0)->m_DefaultPanel, nullptr);
    EXPECT_EQ(Kinds(cell(0)), std::vector<PanelType>{PanelType::Default_Empty});
    ASSERT_NE(cell(1)->m_DefaultPanel, nullptr);
    EXPECT_TRUE(cell(1)->m_ListPanel.empty());
    // 81 cells less the hole at index 0, which is also why the first point is (1, 0).
    EXPECT_EQ(grid.m_OutlinePoints.size(), 80u);
    EXPECT_EQ(grid.m_OutlinePoints.front(), (std::pair<int, int>{1, 0}));

    // stacks bottom first, each at its depth under the cell
    EXPECT_EQ(Kinds(cell(10)), (std::vector<PanelType>{PanelType::Wafer_floor, PanelType::Ice_Cage}));
    EXPECT_EQ(cell(10)->m_ListPanel[0]->Defence, 2);
    EXPECT_EQ(cell(10)->m_ListPanel[0]->m_Board, cell(10));
    EXPECT_EQ(cell(10)->m_ListPanel[0]->transform()->parent(), cell(10)->transform());
    // Depth falls from the bottom of the stack to the top: floor 1.0, wafer 0.8, cage -0.61.
    EXPECT_FLOAT_EQ(cell(10)->m_DefaultPanel->transform()->localPosition.z, 1.0f);
    EXPECT_FLOAT_EQ(cell(10)->m_ListPanel[0]->transform()->localPosition.z, 0.8f);
    EXPECT_FLOAT_EQ(cell(10)->m_ListPanel[1]->transform()->localPosition.z, -0.61f);
    EXPECT_FLOAT_EQ(cell(53)->m_ListPanel[0]->transform()->localPosition.z, -0.7f);
    EXPECT_FLOAT_EQ(cell(55)->m_ListPanel[0]->transform()->localPosition.z, 0.81f);
    EXPECT_FLOAT_EQ(Board::PanelDepth(PanelType::Default_Full), 1.0f);

    // shared blocks: every cell lists the anchor's one object
    Panel* tree = cell(12)->GetPanel(PanelType::JewelTree_A);
    ASSERT_NE(tree, nullptr);
    for (int i : {13, 21, 22}) EXPECT_EQ(cell(i)->m_ListPanel, std::vector<Panel*>{tree}) << i;
    Panel* king = cell(33)->GetPanel(PanelType::JellyKing);
    ASSERT_NE(king, nullptr);
    for (int i : {34, 42, 43}) EXPECT_EQ(cell(i)->m_ListPanel, std::vector<Panel*>{king}) << i;
    // Destroying a shared panel through a cell that is not its anchor only takes it off that
    // cell's list. The other cells keep pointing at the same object, so it must stay alive.
    cell(13)->PanelDestroy(tree);
    EXPECT_TRUE(cell(13)->m_ListPanel.empty());
    EXPECT_EQ(cell(21)->m_ListPanel, std::vector<Panel*>{tree});
    EXPECT_EQ(cell(12)->GetPanel(PanelType::JewelTree_A), tree);

    // flags and registries
    EXPECT_TRUE(cell(53)->m_IsCreatorFood);
    EXPECT_TRUE(cell(54)->m_IsCreatorEmpty);
    EXPECT_TRUE(cell(57)->m_IsCreatorKeyTimeBomb);
    EXPECT_FALSE(cell(57)->m_IsCreatorKey);
    EXPECT_TRUE(cell(55)->m_IsJamBoard);
    EXPECT_TRUE(cell(56)->m_IsCakeBoard);
    EXPECT_TRUE(cell(51)->m_IsRingBoard);
    EXPECT_TRUE(cell(70)->m_IsConveyerBeltBoard);
    EXPECT_EQ(Board::m_ListMagicColorBoard, std::vector<Board*>{cell(50)});
    EXPECT_EQ(Board::m_ListRingPanel, std::vector<Panel*>{cell(51)->m_ListPanel[0]});
    EXPECT_EQ(Board::m_ListBottlePanel, std::vector<Panel*>{cell(52)->m_ListPanel[0]});
    EXPECT_EQ(Board::m_ListConveyerBeltPanel.size(), 1u);
    EXPECT_EQ(cell(70)->GetConveyerBeltPanel(), Board::m_ListConveyerBeltPanel[0]);
    EXPECT_EQ(cell(71)->GetConveyerBeltPanel(), nullptr);
    EXPECT_EQ(Board::m_ListBearStartPanel.size(), 1u);
    EXPECT_EQ(Board::m_ListFoodArvPanel.size(), 1u);
    // One exit and two entrances: the entrance without a partner is registered as well. The warp
    // count below is 2, matching the entrances and not the panels.
    EXPECT_EQ(Board::m_ListWarpPanel.size(), 3u);
    EXPECT_EQ(Board::m_WarpCount, 2);

    // the special markers are not layers
    for (int i : {5, 60, 61, 70, 71, 80}) EXPECT_TRUE(cell(i)->m_ListPanel.empty()) << i;

    // warps pair by channel whatever the laying order
    EXPECT_TRUE(cell(60)->m_IsWarpInBoard);
    EXPECT_EQ(cell(60)->m_WarpOutBoard, cell(5));
    EXPECT_TRUE(cell(5)->m_IsWarpOutBoard);
    EXPECT_EQ(cell(5)->m_WarpInBoard, cell(60));
    EXPECT_EQ(cell(61)->m_WarpOutBoard, nullptr);

    // markers sit on the cell's edges, turned by its drop direction
    auto pos = [](Panel* p) { return p->transform()->localPosition; };
    // The registry follows laying order, which is index order: the exit on cell 5 is entry 0 and
    // the entrance on cell 60 is entry 1.
    Panel* warpIn = Board::m_ListWarpPanel[1];
    EXPECT_EQ(warpIn->m_Board, cell(60));
    // Half of the 0.72 cell spacing puts the marker exactly on the edge. With direction U an
    // entrance sits on the lower edge and an exit on the upper one.
    EXPECT_FLOAT_EQ(pos(warpIn).y, -0.36f);
    EXPECT_FLOAT_EQ(pos(warpIn).z, -0.8f);
    Panel* warpOut = Board::m_ListWarpPanel[0];
    EXPECT_FLOAT_EQ(pos(warpOut).y, 0.36f);
    Panel* exitPanel = Board::m_ListFoodArvPanel[0];
    // Cell 80 has direction R, so the marker's place on the lower edge, (0, -0.36), is turned by
    // -90 degrees and becomes (-0.36, 0).
    EXPECT_FLOAT_EQ(pos(exitPanel).x, -0.36f);
    EXPECT_FLOAT_EQ(exitPanel->transform()->localRotationZ, -90.f);
    EXPECT_FLOAT_EQ(pos(exitPanel).z, -0.82f);
    Panel* bear = Board::m_ListBearStartPanel[0];
    EXPECT_FLOAT_EQ(pos(bear).y, -0.3f);
    EXPECT_FLOAT_EQ(pos(bear).z, -0.83f);
    EXPECT_FLOAT_EQ(pos(Board::m_ListConveyerBeltPanel[0]).z, 0.23f);

    // drop directions: List marks a drop start and leaves the list
    EXPECT_TRUE(cell(40)->isListDrop);
    EXPECT_EQ(cell(40)->PossibleDrop_Dirs, (std::vector<DROP_DIR>{DROP_DIR::L, DROP_DIR::U}));
    EXPECT_EQ(cell(40)->Drop_Dir(), DROP_DIR::L);
    EXPECT_TRUE(cell(41)->isListDrop);
    EXPECT_EQ(cell(41)->PossibleDrop_Dirs, std::vector<DROP_DIR>{DROP_DIR::U});
    EXPECT_FALSE(cell(39)->isListDrop);
    EXPECT_EQ(cell(80)->Drop_Dir(), DROP_DIR::R);
    cell(40)->SetDrop_Dir(DROP_DIR::U);
    // SetDrop_Dir stores a position in PossibleDrop_Dirs, not the direction itself: U is entry 1
    // of {L, U}.
    EXPECT_EQ(cell(40)->SeleteDropIndex, 1);

    // both diagonals are drawn for the first slide
    std::set<SQR_DIR> sides;
    // Collected over all 81 cells because a single cell's draw is not predictable; both diagonals
    // should turn up somewhere on the board.
    for (auto* b : grid.m_ListBoard) sides.insert(b->Side_Dir);
    EXPECT_EQ(sides, (std::set<SQR_DIR>{SQR_DIR::TOPLEFT, SQR_DIR::TOPRIGHT}));

    // lookups
    EXPECT_EQ(cell(10)->GetPanel(PanelType::Ice_Cage), cell(10)->m_ListPanel[1]);
    EXPECT_EQ(cell(10)->GetPanel(PanelType::Jam), nullptr);
    // Lookup by class returns the first match from the bottom. Both layers are Panels, so the
    // wafer is found and not the cage.
    EXPECT_EQ(cell(10)->GetPanel<Panel>(), cell(10)->m_ListPanel[0]);
    EXPECT_FALSE(cell(10)->HasCandyBarPanel());
}

// Dirties a cell, the pools and the static state of Board, then lays a plain stage and expects no
// trace of any of it.
TEST_F(BoardTest, LayingTheNextStageHandsEverythingBackAndClearsTheRegistries) {
    Stage first = LayoutFixture();
    grid.SetStage(first);
    Board* b = grid.GetBoard(20);
    PutPiece(b);
    b->m_NextItemType = ItemType::Bomb;
    b->ScoreShowing = true;
    b->m_ItemBrusting = true;
    Board::isTutorialSeed = true;
    Board::List_Seed = {ColorType::RED};
    // Counted while the first stage is laid, so it includes floors, layers and markers. Pieces use
    // another template and are counted separately below.
    int before = ActiveCopies(Panel::PlainTemplate());

    Stage plain = PlainStage();
    grid.SetStage(plain);
    EXPECT_EQ(ActiveCopies(Panel::PlainTemplate()), 81);  // only the floors
    EXPECT_LT(ActiveCopies(Panel::PlainTemplate()), before);
    EXPECT_EQ(ActiveCopies(PieceTemplate()), 0);
    EXPECT_EQ(b->m_Item, nullptr);
    EXPECT_EQ(b->m_NextItemType, ItemType::None);
    EXPECT_FALSE(b->ScoreShowing);
    EXPECT_FALSE(b->m_ItemBrusting);
    EXPECT_TRUE(Board::m_ListMagicColorBoard.empty());
    EXPECT_TRUE(Board::m_ListRingPanel.empty());
    EXPECT_TRUE(Board::m_ListBottlePanel.empty());
    EXPECT_TRUE(Board::m_ListWarpPanel.empty());
    EXPECT_TRUE(Board::m_ListFoodArvPanel.empty());
    EXPECT_TRUE(Board::m_ListBearStartPanel.empty());
    EXPECT_TRUE(Board::m_ListConveyerBeltPanel.empty());
    // These are static members, so a new stage does not reset them by itself; the first stage left
    // the warp count at 2.
    EXPECT_EQ(Board::m_WarpCount, 0);
    EXPECT_FALSE(Board::isTutorialSeed);
    EXPECT_TRUE(Board::List_Seed.empty());
    for (auto* c : grid.m_ListBoard) {
        EXPECT_FALSE(c->m_IsWarpInBoard || c->m_IsWarpOutBoard || c->m_IsCreatorFood || c->m_IsJamBoard ||
                     c->m_IsRingBoard || c->m_IsConveyerBeltBoard || c->isListDrop);
        EXPECT_TRUE(c->m_ListPanel.empty());
    }
    // the pool restore at a stage start leaves the cells alive
    pool->Restore_All();
    for (auto* c : grid.m_ListBoard) EXPECT_TRUE(c->gameObject->activeSelf());
}

// Bad entries must not stop the laying: each is dropped, and the rest of the board is still
// complete.
TEST_F(BoardTest, LayoutFaultsAreLoggedAndSkipped) {
    Stage s = PlainStage();
    s.panels[30].listinfo.push_back({PanelType::JewelTree_B, 1, 0, std::nullopt});  // no tree to its left
    s.panels[31].listinfo.push_back({PanelType::JellyKing, 1, 99, std::nullopt});   // anchor off the board
    // Cells are laid in index order, so when 32 is reached the king at 40 cannot exist yet. A
    // shared block's anchor needs the lowest index of its cells.
    s.panels[32].listinfo.push_back({PanelType::JellyKing, 1, 40, std::nullopt});   // anchor laid later
    s.panels[33].listinfo.push_back({PanelType::Default_Full, 1, 0, std::nullopt}); // a second floor
    engine::LogCapture log;
    grid.SetStage(s);
    // Four bad entries but three lines: the second floor is dropped without a message, and the
    // copy count below shows that it leaves no extra panel active.
    EXPECT_EQ(log.Lines().size(), 3u);
    for (int i : {30, 31, 32}) EXPECT_TRUE(grid.GetBoard(i)->m_ListPanel.empty()) << i;
    EXPECT_EQ(ActiveCopies(Panel::PlainTemplate()), 81);

    log.Clear();
    // Only marker kinds are accepted here. An ordinary layer kind gives null and one log line, and
    // rewording that line breaks the text search below.
    EXPECT_EQ(B(1, 1)->GenSpecialPanel(PanelType::Bread_Block, 1, 0, std::nullopt), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("특수한 패널 추가 .."), std::string::npos);
}

// Covers the three ways to remove panels, by type, by pointer and all at once, and the removal of
// a piece.
TEST_F(BoardTest, PanelDestroyVariants) {
    Stage s = PlainStage();
    s.panels[0].listinfo.push_back({PanelType::Bread_Block, 1, 0, std::nullopt});
    s.panels[0].listinfo.push_back({PanelType::Ice_Cage, 1, 0, std::nullopt});
    s.panels[0].listinfo.push_back({PanelType::Bread_Block, 2, 0, std::nullopt});
    grid.SetStage(s);
    Board* b = B(0, 0);
    Panel* firstBread = b->m_ListPanel[0];
    b->PanelDestroy(PanelType::Jam);  // none: nothing happens
    EXPECT_EQ(b->m_ListPanel.size(), 3u);
    // Removal by type takes only the lowest match, so the second bread above the cage stays.
    b->PanelDestroy(PanelType::Bread_Block);
    EXPECT_EQ(Kinds(b), (std::vector<PanelType>{PanelType::Ice_Cage, PanelType::Bread_Block}));
    EXPECT_FALSE(firstBread->gameObject->activeSelf());
    // A removed panel is switched off and moved under the pool, ready to be handed out again; a
    // pointer kept to it may later refer to a panel in use elsewhere.
    EXPECT_EQ(firstBread->transform()->parent(), pool->transform());
    b->PanelDestroy(b->m_ListPanel[0]);
    EXPECT_EQ(Kinds(b), std::vector<PanelType>{PanelType::Bread_Block});
    Item* it = PutPiece(b);
    b->m_DropAnim = true;
    b->ItemDestroy();
    EXPECT_EQ(b->m_Item, nullptr);
    // The arriving mark goes with the piece; left set, it would keep the next piece on this cell
    // from counting as ready to fall.
    EXPECT_FALSE(b->m_DropAnim);
    EXPECT_FALSE(it->gameObject->activeSelf());
    // Without an argument the floor goes as well as the layers, which RuleQueries relies on to get
    // a bare cell.
    b->PanelDestroy();
    EXPECT_TRUE(b->m_ListPanel.empty());
    EXPECT_EQ(b->m_DefaultPanel, nullptr);
}
