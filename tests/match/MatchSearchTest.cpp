#include <gtest/gtest.h>

#include <algorithm>

#include "tests/match/MatchFixture.h"

namespace {

class MatchSearchTest : public MatchFixture {};

std::vector<std::pair<int, int>> Sorted(std::vector<std::pair<int, int>> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST_F(MatchSearchTest, LineWalksStopAtTheFirstCellThatCannotJoin) {
    Lay({"RRRYRR...",
         "R........",
         "R........",
         "Y........"});
    // from (1,0): left one, right one, then the yellow stops the walk
    EXPECT_EQ(Cells(B(1, 0)->FindMatchesHorizontal()), (std::vector<XY>{{0, 0}, {2, 0}}));
    // from (4,0): left is yellow; right is one red only: fewer than two gives nothing
    EXPECT_TRUE(B(4, 0)->FindMatchesHorizontal().empty());
    EXPECT_EQ(Cells(B(0, 0)->FindMatchesVertical()), (std::vector<XY>{{0, 1}, {0, 2}}));
    EXPECT_TRUE(B(5, 5)->FindMatchesHorizontal().empty());  // no piece

    struct Block {
        const char* what;
        std::function<void(Board*)> apply;
    };
    const Block blocks[] = {
        {"bursting", [](Board* b) { b->m_ItemBrusting = true; }},
        {"falling", [](Board* b) { b->m_DropAnim = true; }},
        {"piece that does not match", [](Board* b) { b->m_Item->Match = false; }},
        {"colourless piece", [](Board* b) { b->m_Item->m_Color = ColorType::None; }},
        {"layer that forbids matching", [](Board* b) {
             Panel* p = b->GenPanel(PanelType::Bread_Block, 1, 0, std::nullopt);
             p->ItemMatch = false;
         }},
    };
    for (const Block& blk : blocks) {
        SCOPED_TRACE(blk.what);
        Lay({"RRR......"});
        blk.apply(B(2, 0));
        EXPECT_TRUE(B(0, 0)->FindMatchesHorizontal().empty());
        EXPECT_FALSE(Board::FindMatches_Color_Check(ColorType::RED, B(2, 0)));
    }
    // two colourless pieces never line up with a third
    Lay({"RRR......"});
    for (int x = 0; x < 3; ++x) B(x, 0)->m_Item->m_Color = ColorType::None;
    EXPECT_TRUE(B(1, 0)->FindMatchesHorizontal().empty());
    EXPECT_TRUE(B(1, 0)->FindMatchesAround(2).empty());
}

TEST_F(MatchSearchTest, SquaresAreTriedRightDownFirstAndNeedAllThreeCells) {
    Lay({"RR.......",
         "RR.......",
         "RR......."});
    // (0,1) has a square below-right and one above-right: right-down wins
    std::vector<Board*> list{B(8, 8)};  // the list is emptied first
    EXPECT_TRUE(B(0, 1)->FindMatches2X2(ColorType::RED, list));
    EXPECT_EQ(Sorted(Cells(list)), (std::vector<XY>{{0, 2}, {1, 1}, {1, 2}}));
    // (1,2): only left-up is whole
    EXPECT_EQ(Sorted(Cells(B(1, 2)->FindMatches2X2())), (std::vector<XY>{{0, 1}, {0, 2}, {1, 1}}));
    // a single square overload that fails leaves the list empty
    list = {};
    EXPECT_FALSE(B(1, 2)->FindMatches2X2(true, true, ColorType::RED, list));
    EXPECT_TRUE(list.empty());

    Lay({"RR.......",
         "RY......."});
    EXPECT_TRUE(B(0, 0)->FindMatches2X2().empty());
    Lay({"RR.......", "R........"});
    EXPECT_TRUE(B(0, 0)->FindMatches2X2().empty());  // edge of the grid: no corner cell
}

TEST_F(MatchSearchTest, FindMatchesAroundSeesLinesOfThreeAndSquaresEachCellOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        XY at;
        std::vector<XY> expect;  // sorted
    };
    const Case cases[] = {
        {"nothing", {"RYR......", "YRY......"}, {1, 1}, {}},
        {"two in a row is not enough", {"RR.......", "........."}, {0, 0}, {}},
        {"line of three in the middle", {"RRR......"}, {1, 0}, {{0, 0}, {2, 0}}},
        {"line of three in a column", {"Y........", "Y........", "Y........"}, {0, 2}, {{0, 0}, {0, 1}}},
        {"square alone", {"GG.......", "GG......."}, {1, 1}, {{0, 0}, {0, 1}, {1, 0}}},
        {"row and column of an L", {"BBB......", "B........", "B........"}, {0, 0},
         {{0, 1}, {0, 2}, {1, 0}, {2, 0}}},
        // the square and the row share (1,0): listed once
        {"square on a line", {"RRR......", "RR......."}, {0, 0}, {{0, 1}, {1, 0}, {1, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lay(c.rows);
        auto got = Cells(B(c.at.first, c.at.second)->FindMatchesAround(2));
        EXPECT_EQ(got.size(), c.expect.size()) << "a cell listed twice or missing";
        EXPECT_EQ(Sorted(got), c.expect);
    }
    // a piece that may not match finds nothing, even in a line
    Lay({"RRR......"});
    B(1, 0)->m_Item->Match = false;
    EXPECT_TRUE(B(1, 0)->FindMatchesAround(2).empty());
    EXPECT_TRUE(B(5, 5)->FindMatchesAround(2).empty());
}
