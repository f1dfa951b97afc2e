// The panels whose rules reach beyond one cell or move pieces, played on the real stage:
// belts, cakes, candy bars, jewel trees, the jelly king, bottle cages and rings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "core/Extensions.h"
#include "engine/GameObject.h"
#include "match/board/BoardGrid.h"
#include "match/panels/BottleCagePanel.h"
#include "match/panels/CakePanel.h"
#include "match/panels/CandyBarPanel.h"
#include "match/panels/ConveyerBeltPanel.h"
#include "match/panels/JellyKingPanel.h"
#include "match/panels/JewelTreePanel.h"
#include "match/panels/RingPanel.h"
#include "match/pieces/JellyMon.h"
#include "tests/match/MatchStageFixture.h"
#include "tests/match/PanelStages.h"

using D = ConveyerBeltDir;
using T = ConveyerBeltType;
namespace ps = panelstages;

class MultiCellPanelTest : public MatchStageTest {
protected:
    void PlaySettled(const Stage& s) {
        Play(s);
        ASSERT_TRUE(Settle());
    }
    // a direct hit on the cell, as an ability's wave gives it
    void Hit(int x, int y) { B(x, y)->Brust(true, 0, true, false); }
    // a hit changes nothing the step machine sees until it ends: wait for every cell and
    // ability to finish, then for the board to wait for the player again
    bool Still() {
        Step(1);
        bool quiet = StepUntil([&] {
            if (mm->SpecialEffect) return false;
            for (Board* b : mm->m_ListBoard)
                if (b->IsBrustBusy()) return false;
            return true;
        }, 1200);
        return quiet && Settle();
    }
    // one belt move as the step machine drives it: lift, move, and stop once every move ended
    bool RunBelts() {
        std::vector<ConveyerBeltPanel*> belts;
        for (Panel* p : Board::m_ListConveyerBeltPanel) belts.push_back(dynamic_cast<ConveyerBeltPanel*>(p));
        for (auto* b : belts) b->ConveyerBeltInItSetting();
        int moving = 0;
        for (auto* b : belts) {
            ++moving;
            b->ConveyerBeltMove([&moving] { --moving; });
        }
        bool done = StepUntil([&] { return moving == 0; }, 120);
        for (auto* b : belts) b->ConveyerBeltStop();
        return done;
    }
    int Left(MissionType type, MissionKind kind) const { return mission->GetMissionLeftCnt(type, kind); }
    template <class P>
    P* PanelAt(int x, int y) const {
        return B(x, y)->GetPanel<P>();
    }
};

// ---------------------------------------------------------------- conveyor belts

TEST(ConveyerBeltTileTest, EveryPairOfSidesGetsItsTile) {
    // the art: straight enters on the left and leaves right; the turn enters on the left and
    // leaves at the bottom. Turned as the tile says, its sides must be the cell's.
    auto side = [](D d) { return ConveyerBeltPanel::Step(d); };
    // the z turn first, then the flip about x
    auto place = [](const ConveyerBeltPanel::Tile& t, engine::Vector3 v) {
        float a = t.rotation.z * engine::Mathf::Deg2Rad;
        engine::Vector3 r{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), 0};
        if (t.rotation.x == 180) r.y = -r.y;
        return r;
    };
    int straight = 0, turns = 0;
    for (int i = 0; i < 4; ++i)
        for (int o = 0; o < 4; ++o) {
            if (i == o) continue;
            D in = (D)i, out = (D)o;
            SCOPED_TRACE(JsonMapper::EnumName(in) + " -> " + JsonMapper::EnumName(out));
            auto tile = ConveyerBeltPanel::TileOf(in, out);
            EXPECT_EQ(tile.straight, (i + 2) % 4 == o);
            EXPECT_EQ(tile.sprite, tile.straight ? 0 : 1);
            (tile.straight ? straight : turns)++;
            engine::Vector3 artOut = tile.straight ? engine::Vector3{1, 0, 0} : engine::Vector3{0, -1, 0};
            engine::Vector3 gotIn = place(tile, {-1, 0, 0}), gotOut = place(tile, artOut);
            EXPECT_NEAR(gotIn.x, side(in).x, 1e-5);
            EXPECT_NEAR(gotIn.y, side(in).y, 1e-5);
            EXPECT_NEAR(gotOut.x, side(out).x, 1e-5);
            EXPECT_NEAR(gotOut.y, side(out).y, 1e-5);
        }
    EXPECT_EQ(straight, 4);
    EXPECT_EQ(turns, 8);
}

TEST(ConveyerBeltTileTest, TheBeltRecordReadsNamesAndNumbers) {
    auto named = ConveyerBeltPanel::ReadInfo(R"({"Type":"End","Dir_In":"Top","Dir_Out":"Bottom","WaropIndex":12})");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Type, T::End);
    EXPECT_EQ(named->Dir_In, D::Top);
    EXPECT_EQ(named->Dir_Out, D::Bottom);
    EXPECT_EQ(named->WaropIndex, 12);
    auto numbered = ConveyerBeltPanel::ReadInfo(R"({"Type":1,"Dir_In":3,"Dir_Out":0,"WaropIndex":4})");
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->Type, T::Mid);
    EXPECT_EQ(numbered->Dir_In, D::Bottom);
    EXPECT_EQ(numbered->Dir_Out, D::Left);
    // written by name, in member order
    EXPECT_EQ(ps::Belt(T::Start, D::Left, D::Right, 9), R"({"Type":"Start","Dir_In":"Left","Dir_Out":"Right","WaropIndex":9})");
    for (const char* bad : {R"({"Type":3})", R"({"Dir_In":4})", R"({"Dir_Out":"Up"})", "not json", ""})
        EXPECT_FALSE(ConveyerBeltPanel::ReadInfo(std::string(bad))) << bad;
    EXPECT_FALSE(ConveyerBeltPanel::ReadInfo(std::nullopt));
    // the direction after Bottom is Left again
    EXPECT_EQ(Extensions::Next(D::Bottom), D::Left);
}

TEST_F(MultiCellPanelTest, BeltMovesFollowTheirPaths) {
    struct Cell {
        int x, y;
        T type;
        D in, out;
        int warp;
    };
    // what a cell holds after the move: the piece that stood on cell `from`, a copy of it, or nothing
    enum class Got { Piece, Copy, Empty };
    struct Want {
        int x, y;
        Got got;
        int fromX, fromY;
    };
    struct Case {
        const char* name;
        std::vector<Cell> belt;
        std::vector<std::pair<int, int>> emptied;  // cells cleared before the move
        std::vector<Want> after;
        std::vector<std::pair<int, int>> gone;  // pieces that leave the board
    };
    const Case cases[] = {
        {"start, mid, end carry three pieces",
         {{2, 4, T::Start, D::Left, D::Right, 7}, {3, 4, T::Mid, D::Left, D::Right, 7}, {4, 4, T::End, D::Left, D::Right, 7}},
         {},
         {{2, 4, Got::Copy, 4, 4}, {3, 4, Got::Piece, 2, 4}, {4, 4, Got::Piece, 3, 4}},
         {{4, 4}}},
        {"an empty mid passes its gap on",
         {{2, 4, T::Start, D::Left, D::Right, 7}, {3, 4, T::Mid, D::Left, D::Right, 7}, {4, 4, T::End, D::Left, D::Right, 7}},
         {{3, 4}},
         {{2, 4, Got::Copy, 4, 4}, {3, 4, Got::Piece, 2, 4}, {4, 4, Got::Empty, 0, 0}},
         {{4, 4}}},
        {"a start with no end gets nothing",
         {{2, 4, T::Start, D::Top, D::Bottom, 7}, {2, 5, T::Mid, D::Top, D::Bottom, 7}, {2, 6, T::End, D::Top, D::Bottom, 8}},
         {},
         {{2, 4, Got::Empty, 0, 0}, {2, 5, Got::Piece, 2, 4}, {2, 6, Got::Piece, 2, 5}},
         {{2, 6}}},
        {"a closed loop of mids turns round",
         {{3, 3, T::Mid, D::Bottom, D::Right, 30},
          {4, 3, T::Mid, D::Left, D::Bottom, 30},
          {4, 4, T::Mid, D::Top, D::Left, 30},
          {3, 4, T::Mid, D::Right, D::Top, 30}},
         {},
         {{4, 3, Got::Piece, 3, 3}, {4, 4, Got::Piece, 4, 3}, {3, 4, Got::Piece, 4, 4}, {3, 3, Got::Piece, 3, 4}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s = ps::Board(ps::Full());
        for (const Cell& b : c.belt)
            ps::Layer(s, b.x, b.y, PanelType::ConveyerBelt, 1, 0, ps::Belt(b.type, b.in, b.out, b.warp), true);
        PlaySettled(s);
        for (auto [x, y] : c.emptied) B(x, y)->ItemDestroy();
        std::map<std::pair<int, int>, Item*> before;
        std::map<std::pair<int, int>, std::pair<ItemType, ColorType>> kind;
        for (const Cell& b : c.belt) {
            Item* it = B(b.x, b.y)->m_Item;
            before[{b.x, b.y}] = it;
            if (it) kind[{b.x, b.y}] = {it->m_ItemType, it->m_Color};
        }
        const int redLeft = Left(MissionType::OrderN, MissionKind::Red);
        ASSERT_EQ(Board::m_ListConveyerBeltPanel.size(), c.belt.size());
        ASSERT_TRUE(RunBelts());
        for (const Want& w : c.after) {
            SCOPED_TRACE("cell " + std::to_string(w.x) + "," + std::to_string(w.y));
            Board* cell = B(w.x, w.y);
            EXPECT_EQ(cell->CoveyerItem, nullptr);
            if (w.got == Got::Empty) {
                EXPECT_EQ(cell->m_Item, nullptr);
                continue;
            }
            ASSERT_NE(cell->m_Item, nullptr);
            const std::pair<int, int> from{w.fromX, w.fromY};
            Item* src = before[from];
            EXPECT_EQ(cell->m_Item == src, w.got == Got::Piece);
            EXPECT_EQ(cell->m_Item->m_Board, cell);
            EXPECT_EQ(cell->m_Item->m_ItemType, kind[from].first);
            EXPECT_EQ(cell->m_Item->m_Color, kind[from].second);
            engine::Vector3 p = cell->m_Item->transform()->position(), home = cell->GetBoardPos();
            EXPECT_NEAR(p.x, home.x, 1e-4);
            EXPECT_NEAR(p.y, home.y, 1e-4);
            EXPECT_FALSE(cell->m_DropAnim);
        }
        for (auto cell : c.gone) EXPECT_FALSE(before[cell]->gameObject->activeSelf());
        // a piece that leaves the board is no goal
        EXPECT_EQ(Left(MissionType::OrderN, MissionKind::Red), redLeft);
    }
}

TEST_F(MultiCellPanelTest, APlayerMoveRunsTheBeltOnceAndTheStartIsPairedWithItsEnd) {
    Stage s = ps::Belts();
    s.missionInfo = {{MissionType::OrderN, MissionKind::Red, 999}};
    PlaySettled(s);
    auto* start = dynamic_cast<ConveyerBeltPanel*>(B(0, 7)->GetConveyerBeltPanel());
    ASSERT_TRUE(start);
    EXPECT_EQ(start->EndBoard, B(8, 7));
    Item* leaving = B(8, 7)->m_Item;
    ASSERT_TRUE(leaving);
    const uint64_t use = leaving->UseSerial();
    // a move in the top rows: the belt runs after its cascade, before the board waits again
    bool swapped = false;
    for (int y = 0; y < 3 && !swapped; ++y)
        for (int x = 0; x < 8 && !swapped; ++x) {
            std::swap(B(x, y)->m_Item, B(x + 1, y)->m_Item);
            bool makes = !B(x, y)->FindMatchesAround(2).empty() || !B(x + 1, y)->FindMatchesAround(2).empty();
            std::swap(B(x, y)->m_Item, B(x + 1, y)->m_Item);
            if (!makes) continue;
            Swap(x, y, x + 1, y);
            swapped = true;
        }
    ASSERT_TRUE(swapped);
    bool belted = false;
    ASSERT_TRUE(StepUntil([&] {
        belted = belted || mm->m_StepType == StepType::ConveyerBelt;
        return belted && Waiting();
    }, 2000));
    // the end cell's piece ran off the board (its pooled object may serve again)
    EXPECT_FALSE(leaving->IsSameUse(use) && leaving->gameObject->activeSelf());
    for (int x = 0; x < 9; ++x) EXPECT_EQ(B(x, 7)->CoveyerItem, nullptr);
}

// ---------------------------------------------------------------- cake

TEST_F(MultiCellPanelTest, TheEighthHitFiresTheCakeOnceAndItsRingsSpareOtherCakes) {
    // quarters at defence 4 could take twelve hits: only eight count, and one blast goes off
    Stage s = ps::Cake(4);
    const PanelType q[] = {PanelType::Cake_A, PanelType::Cake_B, PanelType::Cake_C, PanelType::Cake_D};
    for (int k = 0; k < 4; ++k) ps::Layer(s, 6 + k % 2, 6 + k / 2, q[k], 3);  // another cake
    ps::Layer(s, 0, 0, PanelType::Bread_Block, 5);                          // ring 3 reaches the corner
    PlaySettled(s);
    auto* a = PanelAt<CakePanel>(3, 3);
    ASSERT_TRUE(a);
    for (auto [x, y] : {std::pair{4, 3}, {3, 4}, {4, 4}}) EXPECT_EQ(PanelAt<CakePanel>(x, y)->CakePanel_A, a);
    EXPECT_NE(PanelAt<CakePanel>(6, 6)->CakePanel_A, a);
    const std::pair<int, int> quarters[] = {{3, 3}, {4, 3}, {3, 4}, {4, 4}};
    int hits = 0;
    for (int round = 0; round < 2; ++round)
        for (auto [x, y] : quarters) {
            CakePanel* cq = PanelAt<CakePanel>(x, y);
            ASSERT_TRUE(cq);
            Hit(x, y);
            Step(2);
            ++hits;
            ASSERT_EQ(cq->Defence, 3 - round);
            ASSERT_EQ(a->CakeBrustCnt, hits);
            if (hits < 8) ASSERT_TRUE(StepUntil([&] { return !B(x, y)->IsBrustBusy(); }, 60));
        }
    // the blast is under way; more hits on the quarters count for nothing
    Step(3);
    for (auto [x, y] : quarters) {
        if (!PanelAt<CakePanel>(x, y)) continue;
        Hit(x, y);
    }
    Step(2);
    for (auto [x, y] : quarters)
        if (auto* cq = PanelAt<CakePanel>(x, y)) EXPECT_EQ(cq->Defence, 2);
    ASSERT_TRUE(StepUntil([] { return CakePanel::IsCakeAbility; }, 60));
    ASSERT_TRUE(StepUntil([] { return !CakePanel::IsCakeAbility; }, 200));
    // one blast: the far bread lost one layer; the other cake none, though the cells beside
    // it burst (side hits are refused while the blast runs)
    ASSERT_TRUE(B(0, 0)->GetPanel(PanelType::Bread_Block));
    EXPECT_EQ(B(0, 0)->GetPanel(PanelType::Bread_Block)->Defence, 4);
    for (auto [x, y] : {std::pair{6, 6}, {7, 6}, {6, 7}, {7, 7}}) {
        ASSERT_TRUE(PanelAt<CakePanel>(x, y));
        EXPECT_EQ(PanelAt<CakePanel>(x, y)->Defence, 3);
    }
    ASSERT_TRUE(Still());
    // cleared from all four cells, which take pieces again
    for (auto [x, y] : quarters) {
        EXPECT_EQ(PanelAt<CakePanel>(x, y), nullptr);
        EXPECT_FALSE(B(x, y)->m_IsCakeBoard);
        EXPECT_NE(B(x, y)->m_Item, nullptr);
    }
    EXPECT_FALSE(CakePanel::IsCakeAbility);
}

TEST_F(MultiCellPanelTest, CakeQuartersKeepTheirCrumbsAndGoAtDefenceOne) {
    Stage s = ps::Cake(3);
    // a single quarter at defence 1 goes with its first hit
    s.panels[3 + 9 * 3].listinfo.back().defence = 1;
    PlaySettled(s);
    Hit(3, 3);
    ASSERT_TRUE(Still());
    EXPECT_EQ(PanelAt<CakePanel>(3, 3), nullptr);
    // defence 3: two hits leave crumbs that take no further hit
    auto* b = PanelAt<CakePanel>(4, 3);
    for (int i = 0; i < 3; ++i) {
        Hit(4, 3);
        ASSERT_TRUE(Still());
    }
    ASSERT_EQ(PanelAt<CakePanel>(4, 3), b);
    EXPECT_EQ(b->Defence, -1);
    EXPECT_EQ(b->CakePanel_A->CakeBrustCnt, 3);
}

// ---------------------------------------------------------------- candy bar

TEST_F(MultiCellPanelTest, EveryBarShapeJoinsItsPartsAndIsFreedByItsLastCage) {
    struct Shape {
        PanelType anchor;
        int w, h;
    };
    const Shape shapes[] = {{PanelType::CandyBar_R2V_A, 1, 2}, {PanelType::CandyBar_R2_A, 2, 1},
                            {PanelType::CandyBar_R4_A, 2, 2},  {PanelType::CandyBar_R6_A, 3, 2},
                            {PanelType::CandyBar_R6V_A, 2, 3}};
    for (const Shape& sh : shapes) {
        SCOPED_TRACE(JsonMapper::EnumName(sh.anchor));
        EXPECT_EQ(CandyBarPanel::Footprint(sh.anchor).w, sh.w);
        EXPECT_EQ(CandyBarPanel::Footprint(sh.anchor).h, sh.h);
        Stage s = ps::Board(ps::Full(), 25, {{MissionType::CandyBar, MissionKind::CandyBar, 0}});
        s.isOrderNMission = false;
        s.isCandyBarMission = true;
        for (int k = 0; k < sh.w * sh.h; ++k) {
            ps::Layer(s, 3 + k % sh.w, 3 + k / sh.w, (PanelType)((int)sh.anchor - k));
            ps::Layer(s, 3 + k % sh.w, 3 + k / sh.w, PanelType::CandyBar_Cage);
        }
        PlaySettled(s);
        auto* anchor = PanelAt<CandyBarPanel>(3, 3);
        ASSERT_TRUE(anchor);
        ASSERT_EQ((int)anchor->candybarSet.size(), sh.w * sh.h);
        for (int k = 0; k < sh.w * sh.h; ++k) {
            auto* part = PanelAt<CandyBarPanel>(3 + k % sh.w, 3 + k / sh.w);
            ASSERT_TRUE(part);
            EXPECT_EQ(part->topLeftPanel, anchor);
            EXPECT_EQ(anchor->candybarSet[(size_t)k], part);
        }
        EXPECT_EQ(Left(MissionType::CandyBar, MissionKind::CandyBar), 1);
        // the cages one at a time: the bar stays until the last one breaks
        for (int k = 0; k < sh.w * sh.h; ++k) {
            EXPECT_FALSE(anchor->CageFree());
            Hit(3 + k % sh.w, 3 + k / sh.w);
            ASSERT_TRUE(Still());
        }
        EXPECT_EQ(Left(MissionType::CandyBar, MissionKind::CandyBar), 0);
        for (int k = 0; k < sh.w * sh.h; ++k) {
            Board* b = B(3 + k % sh.w, 3 + k / sh.w);
            EXPECT_FALSE(b->HasCandyBarPanel());
        }
    }
}

TEST_F(MultiCellPanelTest, TwoCagesBrokenInOneFrameGiveOneBarAndFreeEveryCell) {
    PlaySettled(ps::CandyBar());
    ASSERT_EQ(Left(MissionType::CandyBar, MissionKind::CandyBar), 2);
    auto* bar = PanelAt<CandyBarPanel>(2, 4);
    ASSERT_TRUE(bar && bar->candybarSet.size() == 2u);
    Hit(2, 4);
    Hit(3, 4);
    ASSERT_TRUE(Still());
    EXPECT_EQ(Left(MissionType::CandyBar, MissionKind::CandyBar), 1);
    for (int x : {2, 3}) {
        EXPECT_FALSE(B(x, 4)->HasCandyBarPanel());
        EXPECT_NE(B(x, 4)->m_Item, nullptr);  // refilled
    }
    // the other bar is untouched
    EXPECT_TRUE(B(5, 2)->HasCandyBarPanel());
}

// ---------------------------------------------------------------- jewel tree

TEST_F(MultiCellPanelTest, TheFourthHitOnAJewelTreeThrowsItsPieces) {
    Stage s = ps::JewelTree();
    s.JewelTreeItem = std::vector<ItemType>(4, ItemType::Rainbow);  // rainbows stand still on the board
    s.JewelTreeItemColor = std::vector<ColorType>(4, ColorType::None);
    PlaySettled(s);
    auto* tree = PanelAt<JewelTreePanel>(3, 4);
    ASSERT_TRUE(tree);
    for (auto [x, y] : {std::pair{4, 4}, {3, 5}, {4, 5}}) EXPECT_EQ(PanelAt<JewelTreePanel>(x, y), tree);
    auto rainbows = [&] {
        int n = 0;
        for (Board* b : mm->m_ListBoard) n += b->m_Item && b->m_Item->m_ItemType == ItemType::Rainbow;
        return n;
    };
    // two cells of the tree hit in one frame grow one jewel: the second hit finds the routine running
    Hit(3, 4);
    Hit(4, 5);
    ASSERT_TRUE(Still());
    EXPECT_EQ(tree->JewelCnt, 1);
    for (int i = 2; i <= 3; ++i) {
        Hit(3, 5);
        ASSERT_TRUE(Still());
        EXPECT_EQ(tree->JewelCnt, i);
    }
    EXPECT_EQ(rainbows(), 0);
    Hit(4, 4);
    ASSERT_TRUE(Still());
    EXPECT_EQ(rainbows(), 4);
    EXPECT_EQ(tree->JewelCnt, 0);
    EXPECT_FALSE(tree->isCo_Jewel);
    EXPECT_EQ(tree->Defence, 1);
    EXPECT_EQ(PanelAt<JewelTreePanel>(3, 4), tree);  // it stays for the stage
    for (Board* b : mm->m_ListBoard) EXPECT_FALSE(b->m_ItemBrusting || b->m_DropAnim);
}

// ---------------------------------------------------------------- jelly king

TEST_F(MultiCellPanelTest, TheJellyKingLeavesAllFourCellsWhenItGoes) {
    PlaySettled(ps::JellyKing(2));
    auto* king = PanelAt<JellyKingPanel>(3, 3);
    ASSERT_TRUE(king);
    EXPECT_EQ(king->jellyKingBoardSet, (std::vector<Board*>{B(3, 3), B(4, 3), B(3, 4), B(4, 4)}));
    for (auto [x, y] : {std::pair{4, 3}, {3, 4}, {4, 4}}) EXPECT_EQ(PanelAt<JellyKingPanel>(x, y), king);
    Hit(4, 4);
    ASSERT_TRUE(Still());
    EXPECT_EQ(king->Defence, 1);
    Hit(3, 4);
    ASSERT_TRUE(Still());
    for (auto [x, y] : {std::pair{3, 3}, {4, 3}, {3, 4}, {4, 4}}) {
        EXPECT_EQ(PanelAt<JellyKingPanel>(x, y), nullptr);
        EXPECT_NE(B(x, y)->m_Item, nullptr);  // the freed cells took pieces
    }
}

// ---------------------------------------------------------------- bottle cage

TEST_F(MultiCellPanelTest, EachKeyThatReachesAJarCountsOneBottleAndTheLastJarFreesTheKeys) {
    Stage s = ps::Bottle();
    s.items[0] = ItemType::Key;  // a key waiting on the board
    s.colors[0] = ColorType::BLUE;
    s.missionInfo.push_back({MissionType::OrderN, MissionKind::Red, 999});  // the stage goes on
    PlaySettled(s);
    auto* jar = PanelAt<BottleCagePanel>(2, 6);
    auto* small = PanelAt<BottleCagePanel>(6, 6);
    ASSERT_TRUE(jar && small);
    ASSERT_EQ(Board::m_ListBottlePanel.size(), 2u);
    ASSERT_EQ(Left(MissionType::OrderN, MissionKind::Bottle), 3);
    // a burst key sends a copy of itself to every jar
    B(4, 0)->GenItem(ItemType::Key, ColorType::RED, 0, false, false, false);
    Hit(4, 0);
    Step(2);
    EXPECT_GT(B(2, 6)->m_PanelBrusting_Ctn, 0);
    ASSERT_TRUE(Still());
    EXPECT_EQ(Left(MissionType::OrderN, MissionKind::Bottle), 1);
    EXPECT_EQ(jar->Defence, 1);
    EXPECT_EQ(B(2, 6)->m_PanelBrusting_Ctn, 0);
    EXPECT_EQ(PanelAt<BottleCagePanel>(6, 6), nullptr);
    ASSERT_EQ(Board::m_ListBottlePanel.size(), 1u);
    ASSERT_TRUE(B(0, 0)->m_Item && B(0, 0)->m_Item->m_ItemType == ItemType::Key);
    EXPECT_EQ(B(0, 0)->m_Item->m_Color, ColorType::BLUE);
    B(4, 0)->GenItem(ItemType::Key, ColorType::YELLOW, 0, false, false, false);
    Hit(4, 0);
    ASSERT_TRUE(Still());
    EXPECT_EQ(Left(MissionType::OrderN, MissionKind::Bottle), 0);
    EXPECT_TRUE(Board::m_ListBottlePanel.empty());
    EXPECT_EQ(PanelAt<BottleCagePanel>(2, 6), nullptr);
    // no jar left: the waiting key is an ordinary piece of its colour
    for (Board* b : mm->m_ListBoard) EXPECT_FALSE(b->m_Item && b->m_Item->m_ItemType == ItemType::Key);
    ASSERT_TRUE(B(0, 0)->m_Item);
    EXPECT_EQ(B(0, 0)->m_Item->m_ItemType, ItemType::Normal);
}

// ---------------------------------------------------------------- ring

TEST_F(MultiCellPanelTest, ARingPullsInItsColourOnceAndLeavesALinePiece) {
    PlaySettled(ps::Ring());
    auto* red = PanelAt<RingPanel>(2, 4);
    auto* any = PanelAt<RingPanel>(6, 4);
    ASSERT_TRUE(red && any);
    EXPECT_EQ(red->RingColor(), ColorType::RED);
    const auto& inPlay = mm->GetAppearColor();
    EXPECT_NE(std::find(inPlay.begin(), inPlay.end(), any->RingColor()), inPlay.end());
    // set-up keeps the pieces above a ring off its colour; give it one
    ASSERT_TRUE(B(2, 3)->m_Item);
    EXPECT_NE(B(2, 3)->m_Item->m_Color, ColorType::RED);
    EXPECT_EQ(B(2, 4)->m_Item, nullptr);
    Item* pulled = B(2, 3)->m_Item;
    pulled->SetColor(ColorType::RED);
    mm->SetStep(StepType::Matching);
    // looked at as soon as the ring goes (a cascade may burst the new piece later)
    ASSERT_TRUE(StepUntil([&] { return PanelAt<RingPanel>(2, 4) == nullptr; }, 120));
    EXPECT_FALSE(B(2, 4)->m_IsRingBoard);
    ASSERT_TRUE(B(2, 4)->m_Item);
    ItemType t = B(2, 4)->m_Item->m_ItemType;
    EXPECT_TRUE(t == ItemType::Line_X || t == ItemType::Line_Y) << JsonMapper::EnumName(t);
    EXPECT_EQ(B(2, 4)->m_Item->m_Color, ColorType::RED);
    ASSERT_EQ(Board::m_ListRingPanel.size(), 1u);
    EXPECT_EQ(Board::m_ListRingPanel[0], any);
}

// ---------------------------------------------------------------- stage data

TEST(StageDataTest, UnplayableStagesAreRefusedNamingTheCell) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> spoil;
        const char* says;  // part of the one line, empty when the stage plays
    };
    const Case cases[] = {
        {"every kind laid right", [](Stage&) {}, ""},
        {"a candy bar without cages",
         [](Stage& s) {
             s.panels[20].listinfo.push_back({PanelType::CandyBar_R2_A, 1, 0, std::nullopt});
             s.panels[21].listinfo.push_back({PanelType::CandyBar_R2_B, 1, 0, std::nullopt});
         },
         "cell 20: a candy bar without cages"},
        {"a jelly-king goal", [](Stage& s) { s.missionInfo.push_back({MissionType::JellyKing, MissionKind::None, 3}); },
         "jelly-king goal"},
        {"a jelly-king anchor off the board",
         [](Stage& s) { s.panels[40].listinfo.push_back({PanelType::JellyKing, 2, 81, std::nullopt}); },
         "cell 40: jelly-king anchor 81"},
        {"a ring colour out of range", [](Stage& s) { s.panels[5].listinfo.push_back({PanelType::Ring, 8, 0, std::nullopt}); },
         "cell 5: ring colour 8"},
        {"a belt direction out of range",
         [](Stage& s) {
             s.panels[63].listinfo.push_back({PanelType::ConveyerBelt, 1, 0, std::string(R"({"Type":"Mid","Dir_In":4})")});
         },
         "cell 63: belt record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Stage& base : {ps::CandyBar(), ps::Belts(), ps::Ring(), ps::JellyKing(), ps::Cake()}) {
            Stage s = base;
            c.spoil(s);
            std::string why;
            EXPECT_EQ(s.IsPlayable(&why), std::string(c.says).empty()) << why;
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

TEST_F(MultiCellPanelTest, AnEatingPieceComesBackToTheStartAsFullAsItLeft) {
    Stage s = ps::Board(ps::Full());
    ps::Layer(s, 2, 4, PanelType::ConveyerBelt, 1, 0, ps::Belt(T::Start, D::Left, D::Right, 5), true);
    ps::Layer(s, 3, 4, PanelType::ConveyerBelt, 1, 0, ps::Belt(T::End, D::Left, D::Right, 5), true);
    PlaySettled(s);
    auto* mon = dynamic_cast<JellyMon*>(B(3, 4)->GenItem(ItemType::JellyMon, ColorType::GREEN, 0, false, false, false));
    ASSERT_TRUE(mon);
    mon->m_EatCnt = 5;
    ASSERT_TRUE(RunBelts());
    auto* copy = dynamic_cast<JellyMon*>(B(2, 4)->m_Item);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, mon);
    EXPECT_EQ(copy->m_EatCnt, 5);
    EXPECT_EQ(copy->m_Color, ColorType::GREEN);
}
