#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/GameObject.h"
#include "match/steps/IEatingPiece.h"
#include "match/steps/MatchingStep.h"
#include "tests/match/MatchFixture.h"

namespace {

using XY = std::pair<int, int>;

// The priority scan on drawn boards with the anchors flagged: the cell that gets the new piece
// and the cells claimed by the pass.
class MatchRulesTest : public MatchFixture {
protected:
    // rows of pieces; flagged: the anchors
    void Scan(const std::vector<std::string>& rows, const std::vector<XY>& flagged) {
        Lay(rows);
        for (auto [x, y] : flagged) B(x, y)->m_MatchingCheck = true;
        MatchingStep step(nullptr, nullptr);
        step.CheckMatchCondition(grid.m_ListBoard);
        matched = step.MatchBrust;
        MatchingStep::MatchBrust = false;
    }
    std::set<XY> Claimed() const {
        std::set<XY> out;
        for (Board* b : grid.m_ListBoard)
            if (b->m_isMatchBrust) out.insert({b->X, b->Y});
        return out;
    }
    // every pending piece: cell -> type
    std::vector<std::pair<XY, ItemType>> Made() const {
        std::vector<std::pair<XY, ItemType>> out;
        for (Board* b : grid.m_ListBoard)
            if (b->m_NextItemType != ItemType::None) out.push_back({{b->X, b->Y}, b->m_NextItemType});
        return out;
    }
    bool matched = false;
};

std::set<XY> Row(int y, int x0, int x1) {
    std::set<XY> s;
    for (int x = x0; x <= x1; ++x) s.insert({x, y});
    return s;
}
std::set<XY> Col(int x, int y0, int y1) {
    std::set<XY> s;
    for (int y = y0; y <= y1; ++y) s.insert({x, y});
    return s;
}
std::set<XY> operator+(std::set<XY> a, const std::set<XY>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(MatchRulesTest, ShapesMakeTheirPieceAtTheAnchorByPriority) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        XY anchor;
        std::vector<std::pair<XY, ItemType>> made;
        std::set<XY> claimed;
    };
    const Case cases[] = {
        {"five in a row, anchored in the middle", {"RRRRR...."}, {2, 0}, {{{2, 0}, ItemType::Rainbow}}, Row(0, 0, 4)},
        {"five in a row, anchored at an end", {"RRRRR...."}, {0, 0}, {{{0, 0}, ItemType::Rainbow}}, Row(0, 0, 4)},
        {"five in a column", {"Y", "Y", "Y", "Y", "Y"}, {0, 3}, {{{0, 3}, ItemType::Rainbow}}, Col(0, 0, 4)},
        {"L of three and three at its corner", {"GGG", "G..", "G.."}, {0, 0}, {{{0, 0}, ItemType::Bomb}},
         Row(0, 0, 2) + Col(0, 0, 2)},
        {"L turned the other way", {"..B", "..B", "BBB"}, {2, 2}, {{{2, 2}, ItemType::Bomb}},
         Row(2, 0, 2) + Col(2, 0, 2)},
        {"the same L at an arm's end is a plain three", {"GGG", "G..", "G.."}, {2, 0}, {}, Row(0, 0, 2)},
        {"T at its crossing", {"RRR", ".R.", ".R."}, {1, 0}, {{{1, 0}, ItemType::Line_C}},
         Row(0, 0, 2) + Col(1, 0, 2)},
        {"plus at its crossing", {".P.", "PPP", ".P."}, {1, 1}, {{{1, 1}, ItemType::Line_C}},
         Row(1, 0, 2) + Col(1, 0, 2)},
        {"four in a row and three in a column crossing at the corner",
         {"RRRR", "R...", "R..."}, {0, 0}, {{{0, 0}, ItemType::Bomb}}, Row(0, 0, 3) + Col(0, 0, 2)},
        {"four in a column", {"O", "O", "O", "O"}, {0, 1}, {{{0, 1}, ItemType::Line_X}}, Col(0, 0, 3)},
        {"four in a row", {"BBBB"}, {3, 0}, {{{3, 0}, ItemType::Line_Y}}, Row(0, 0, 3)},
        {"2 x 2 square", {"YY", "YY"}, {1, 1}, {{{1, 1}, ItemType::Butterfly}}, Row(0, 0, 1) + Row(1, 0, 1)},
        {"square with a third in line bursts the line too", {"RRR", "RR."}, {0, 0},
         {{{0, 0}, ItemType::Butterfly}}, Row(0, 0, 2) + Row(1, 0, 1)},
        {"plain three", {"GGG"}, {1, 0}, {}, Row(0, 0, 2)},
        {"two are nothing", {"GG.Y"}, {0, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scan(c.rows, {c.anchor});
        EXPECT_EQ(Made(), c.made);
        EXPECT_EQ(Claimed(), c.claimed);
        EXPECT_EQ(matched, !c.claimed.empty());
        // every flag is spent by the pass
        for (Board* b : grid.m_ListBoard) EXPECT_FALSE(b->m_MatchingCheck);
    }
}

TEST_F(MatchRulesTest, ClaimedPiecesStillJoinTheLinesOfLowerLevels) {
    // a column of four at x 0 and a row of four along y 3 share (0, 3); each has its anchor
    Scan({"R...", "R...", "R...", "RRRR"}, {{0, 0}, {3, 3}});
    EXPECT_EQ(Made(), (std::vector<std::pair<XY, ItemType>>{{{0, 0}, ItemType::Line_X}, {{3, 3}, ItemType::Line_Y}}));
    EXPECT_EQ(Claimed(), Col(0, 0, 3) + Row(3, 0, 3));
    // a bomb's corner whose column runs into a five: the five (claimed first) and the bomb
    Scan({"GGG......", "G........", "GGGGG...."}, {{0, 0}, {4, 2}});
    EXPECT_EQ(Made(), (std::vector<std::pair<XY, ItemType>>{{{0, 0}, ItemType::Bomb}, {{4, 2}, ItemType::Rainbow}}));
    EXPECT_EQ(Claimed(), Row(0, 0, 2) + Col(0, 0, 2) + Row(2, 0, 4));
}

TEST_F(MatchRulesTest, TheNewPieceGoesToACellWhoseBurstWillTakeTheOldOne) {
    // the anchor's piece does not burst: the first burstable cell of the match list (the row
    // walked from the anchor outward first)
    Lay({"BBBB"});
    B(3, 0)->m_Item->m_Brust = false;
    B(3, 0)->m_MatchingCheck = true;
    MatchingStep step(nullptr, nullptr);
    step.CheckMatchCondition(grid.m_ListBoard);
    EXPECT_EQ(Made(), (std::vector<std::pair<XY, ItemType>>{{{2, 0}, ItemType::Line_Y}}));

    // a layer that keeps the anchor's piece from bursting moves the piece on as well
    Lay({"BBBB"});
    B(3, 0)->GenPanel(PanelType::Lolly_Cage, 1, 0, std::nullopt)->ItemBrust = false;
    B(2, 0)->m_Item->HaveNextItem = true;
    B(3, 0)->m_MatchingCheck = true;
    step.CheckMatchCondition(grid.m_ListBoard);
    EXPECT_EQ(Made(), (std::vector<std::pair<XY, ItemType>>{{{1, 0}, ItemType::Line_Y}}));

    // nothing in the match can burst: no piece is made, the match still claims its cells
    Lay({"BBBB"});
    for (int x = 0; x < 4; ++x) B(x, 0)->m_Item->m_Brust = false;
    B(3, 0)->m_MatchingCheck = true;
    step.CheckMatchCondition(grid.m_ListBoard);
    EXPECT_TRUE(Made().empty());
    EXPECT_EQ(Claimed(), Row(0, 0, 3));
    MatchingStep::MatchBrust = false;
}

TEST_F(MatchRulesTest, OnlyFlaggedSettledMatchablePiecesAnchor) {
    struct Case {
        const char* what;
        std::function<void(Board*)> apply;
    };
    const Case cases[] = {
        {"not flagged", [](Board* b) { b->m_MatchingCheck = false; }},
        {"falling", [](Board* b) { b->m_DropAnim = true; }},
        {"bursting", [](Board* b) { b->m_ItemBrusting = true; }},
        {"its layer forbids matching",
         [](Board* b) { b->GenPanel(PanelType::Bread_Block, 1, 0, std::nullopt)->ItemMatch = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lay({"RRR"});
        B(0, 0)->m_MatchingCheck = true;
        c.apply(B(0, 0));
        MatchingStep step(nullptr, nullptr);
        step.CheckMatchCondition(grid.m_ListBoard);
        EXPECT_TRUE(Claimed().empty());
        EXPECT_FALSE(step.MatchBrust);
        MatchingStep::MatchBrust = false;
    }
}

TEST_F(MatchRulesTest, JamSpreadsOverTheWholeMatch) {
    Lay({"RRRY"});
    B(1, 0)->GenPanel(PanelType::Jam, -1, 0, std::nullopt);
    ASSERT_TRUE(B(1, 0)->m_IsJamBoard);
    B(0, 0)->m_MatchingCheck = true;
    MatchingStep step(nullptr, nullptr);
    step.CheckMatchCondition(grid.m_ListBoard);
    MatchingStep::MatchBrust = false;
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(B(x, 0)->m_IsJamBoard) << x;
    EXPECT_FALSE(B(3, 0)->m_IsJamBoard);
}

namespace {
// an eating piece that keeps count of what it is fed
class TestEater : public Item, public IEatingPiece {
public:
    bool full = false;
    int eaten = 0, played = 0;
    bool IsFull() const override { return full; }
    void EatCount() override { ++eaten; }
    void Animation_play() override { ++played; }
};
}  // namespace

TEST_F(MatchRulesTest, AHungryEatingPieceInAMatchIsFedInsteadOfTheGathering) {
    static const Prefab eaterPrefab{"Eater", [](engine::Transform* parent) {
                                        auto* go = engine::GameObject::Create("Eater", parent);
                                        go->AddComponent<TestEater>();
                                        return go;
                                    }};
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "hungry");
        // four in a row: (0,0) is the eating piece, the anchor (3,0) would gather the others
        Lay({".RRR"});
        auto* eater = pool->GetObject<TestEater>(&eaterPrefab, field->transform());
        eater->Init(B(0, 0), ItemType::JellyMon, ColorType::RED, 0, false);
        eater->full = full;
        eater->eaten = eater->played = 0;
        eater->m_BrustScore = eater->m_BrustEffect = true;
        B(0, 0)->m_Item = eater;
        B(3, 0)->m_MatchingCheck = true;
        MatchingStep step(nullptr, nullptr);
        step.CheckMatchCondition(grid.m_ListBoard);
        MatchingStep::MatchBrust = false;
        EXPECT_EQ(Claimed(), Row(0, 0, 3));
        EXPECT_EQ(step.m_IsJellyMon, !full);
        EXPECT_EQ(eater->eaten, full ? 0 : 3);
        EXPECT_EQ(eater->played, full ? 0 : 1);
        // fed or gathered, the ordinary pieces show no burst of their own and go after 0.5 s
        for (int x = 1; x <= 3; ++x) {
            Item* it = B(x, 0)->m_Item;
            EXPECT_FALSE(it->m_BrustScore) << x;
            EXPECT_FALSE(it->m_BrustEffect) << x;
            EXPECT_FLOAT_EQ(it->ItemDestoryTime, 0.5f) << x;
        }
        // a full eating piece is no ordinary piece: the gathering leaves it alone
        EXPECT_TRUE(eater->m_BrustScore);
    }
    // a plain three is neither fed to a full eater nor gathered
    Lay({"RRR"});
    B(0, 0)->m_MatchingCheck = true;
    MatchingStep step(nullptr, nullptr);
    step.CheckMatchCondition(grid.m_ListBoard);
    MatchingStep::MatchBrust = false;
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(B(x, 0)->m_Item->m_BrustScore);
}
