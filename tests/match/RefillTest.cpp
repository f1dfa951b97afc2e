#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/SpriteRenderer.h"
#include "match/board/GravityDisplayer.h"
#include "tests/match/StageFixture.h"

namespace {

using XY = std::pair<int, int>;

std::vector<XY> Cells(const std::vector<Board*>& list) {
    std::vector<XY> out;
    for (auto* b : list) out.push_back({b->X, b->Y});
    return out;
}

class RefillTest : public StageFixture {
protected:
    std::vector<Item*> PiecesOn(const std::vector<XY>& line) const {
        std::vector<Item*> out;
        for (auto [x, y] : line) out.push_back(B(x, y)->m_Item);
        return out;
    }
};

}  // namespace

TEST_F(RefillTest, DropStartsAreTheLineEndsAndHeadsTheCellsFedFromNowhere) {
    const std::vector<XY> topRow = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
    struct Case {
        const char* fixture;
        std::vector<XY> starts;
        std::vector<XY> heads;
    };
    std::vector<XY> creatorHeads = topRow;
    creatorHeads.push_back({2, 1});  // fed only by its creator-empty cell
    const Case cases[] = {
        // a plain column, a warp that carries one line into another column, a two-way cell
        // where a column and a row meet (it starts lines of its own), and the cells beside it
        {"heads", {{0, 8}, {8, 8}, {4, 5}, {4, 6}, {5, 6}, {4, 7}, {4, 8}}, topRow},
        {"creator", {{4, 5}, {2, 4}}, creatorHeads},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Lay(c.fixture);
        EXPECT_EQ(Cells(grid.m_ListDropStart), c.starts);
        EXPECT_EQ(Cells(grid.m_ListDropHead), c.heads);
    }

    // cells marked in the file are the starts, and the only ones
    Stage marked = LoadFixture("plain");
    marked.DropDirs.assign(81, {DROP_DIR::U});
    marked.DropDirs[3 + 9 * 8] = {DROP_DIR::U, DROP_DIR::List};
    marked.DropDirs[6 + 9 * 8] = {DROP_DIR::List, DROP_DIR::U};
    marked.isUseGravity = true;
    Lay(marked);
    EXPECT_EQ(Cells(grid.m_ListDropStart), (std::vector<XY>{{3, 8}, {6, 8}}));
    EXPECT_TRUE(B(6, 8)->isListDrop);
    EXPECT_EQ(B(6, 8)->PossibleDrop_Dirs, std::vector<DROP_DIR>{DROP_DIR::U});
}

TEST_F(RefillTest, ALinePassesEachPieceOneCellAPassAndTheEntryCellSpawns) {
    auto column = [](int x, int from, int to) {
        std::vector<XY> out;
        for (int y = from; from <= to ? y <= to : y >= to; y += from <= to ? 1 : -1) out.push_back({x, y});
        return out;
    };
    std::vector<XY> row;
    for (int x = 0; x < 9; ++x) row.push_back({x, 4});
    struct Case {
        const char* fixture;
        std::vector<XY> line;  // from the entry cell downstream
    };
    const Case cases[] = {
        {"plain", column(0, 0, 8)},  // down
        {"up", column(4, 8, 0)},     // pieces rise
        {"sideways", row},           // pieces move right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Lay(c.fixture);
        Fill();
        std::vector<Item*> before = PiecesOn(c.line);
        std::vector<uint64_t> uses;
        for (Item* it : before) uses.push_back(it->UseSerial());
        auto [ex, ey] = c.line.back();
        Empty(ex, ey);

        app.Step();  // one refill pass
        std::vector<Item*> after = PiecesOn(c.line);
        for (size_t i = 0; i + 1 < c.line.size(); ++i) {
            EXPECT_EQ(after[i + 1], before[i]) << "cell " << i + 1;
            EXPECT_TRUE(B(c.line[i + 1].first, c.line[i + 1].second)->m_DropAnim);
        }
        Item* spawned = after[0];
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(std::count(uses.begin(), uses.end(), spawned->UseSerial()), 0);
        EXPECT_TRUE(spawned->m_CreateAnim);  // grows in one cell upstream before it falls
        Board* entry = B(c.line[0].first, c.line[0].second);
        engine::Vector3 off = spawned->transform()->position() - entry->GetBoardPos();
        engine::Vector3 up = entry->GetDropVector() * MatchDefine::BoardHeight;
        EXPECT_NEAR(off.x, up.x, 1e-4);
        EXPECT_NEAR(off.y, up.y, 1e-4);
        EXPECT_NEAR(spawned->transform()->localScale.x, 0.3f, 1e-4);

        int frames = RunToFull();
        EXPECT_GT(frames, 0);
        EXPECT_LT(frames, 120) << Picture();
        // every cell a piece landed in is flagged for the match rules
        for (auto [x, y] : c.line) EXPECT_TRUE(B(x, y)->m_MatchingCheck);
        EXPECT_NEAR(spawned->transform()->localScale.x, 1.f, 1e-4);
    }
}

TEST_F(RefillTest, AHoleInAColumnIsFallenThrough) {
    Stage s = LoadFixture("plain");
    s.panels[0 + 9 * 4].listinfo = {{PanelType::Default_Empty, 1, 0, std::nullopt}};
    Lay(s);
    Fill();
    Item* above = B(0, 3)->m_Item;
    Empty(0, 5);
    app.Step();
    EXPECT_EQ(B(0, 5)->m_Item, above);
    EXPECT_EQ(B(0, 4)->m_Item, nullptr);
    EXPECT_GE(RunToFull(), 0) << Picture();
    EXPECT_EQ(B(0, 4)->m_Item, nullptr);
}

TEST_F(RefillTest, ACellUnderABlockedHoleIsFedDiagonallyFromBothSides) {
    Lay("sidehole");
    Fill();
    for (int y = 4; y < 9; ++y) Empty(4, y);
    std::set<int> sides;
    Board* top = B(4, 4);
    for (int f = 0; f < 600 && !(Full() && Still()); ++f) {
        Board* before = top->Side;
        app.Step();
        if (top->Side && top->Side != before) sides.insert(top->Side->X);
    }
    EXPECT_TRUE(Full() && Still()) << Picture();
    // the source straight above is the blocked hole: only the diagonal cells beside it serve,
    // and the side tried first alternates once it could not serve
    EXPECT_EQ(sides, (std::set<int>{3, 5}));
    EXPECT_EQ(B(4, 3)->m_Item, nullptr);
    EXPECT_EQ(B(4, 2)->m_Item, nullptr);
}

TEST_F(RefillTest, APieceTakesTheWarpFromTheEntranceToItsExit) {
    Lay("warp");
    Fill();
    Item* atEntrance = B(1, 3)->m_Item;
    ColorType colour = atEntrance->m_Color;
    for (int y = 4; y < 9; ++y) Empty(7, y);

    app.Step();
    // the exit gets a new piece like the one that went in; the entrance lets go at once
    Item* out = B(7, 4)->m_Item;
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out, atEntrance);
    EXPECT_EQ(out->m_Color, colour);
    EXPECT_EQ(out->m_WarpPassCount, 1);
    EXPECT_NE(B(1, 3)->m_Item, atEntrance);

    EXPECT_GE(RunToFull(), 0) << Picture();
    for (int y = 4; y < 9; ++y) EXPECT_EQ(B(7, y)->m_Item->m_WarpPassCount, 1) << y;
    for (int y = 0; y < 4; ++y) EXPECT_EQ(B(1, y)->m_Item->m_WarpPassCount, 0) << y;
    // every piece that went into the warp is back in the pool
    EXPECT_EQ(grid.LiveCount(ItemType::Normal), 9);
    int active = 0;
    for (auto* go : pool->objectPools[ItemManager::Template(ItemType::Normal)]) active += go->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 9);
}

TEST_F(RefillTest, CreatorsFeedTheCellBelowThem) {
    Lay("creator");
    Fill();
    for (int y = 3; y < 6; ++y) Empty(4, y);
    for (int y = 1; y < 5; ++y) Empty(2, y);
    EXPECT_GE(RunToFull(), 0) << Picture();
    // the spiral creator makes spirals up to the stage's limit, then ordinary pieces; the top
    // of the column has no spiral line, so none comes from there
    EXPECT_EQ(grid.LiveCount(ItemType::Spiral), 2);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(B(4, y)->m_Item->m_ItemType, ItemType::Normal);
    EXPECT_TRUE(items->Spiral_Create);
    EXPECT_EQ(items->Spiral_SpawnCnt, 2);
    // a creator-empty cell spawns into the cell it feeds as an entry cell would
    for (int y = 1; y < 5; ++y) EXPECT_EQ(B(2, y)->m_Item->m_ItemType, ItemType::Normal) << y;
}

TEST_F(RefillTest, ATwoWayCellTakesFromTheSideThatCanSupply) {
    // (4,4) receives from above or from the left; above is empty, left has a piece
    Stage s = LoadFixture("plain");
    s.isUseGravity = true;
    s.DropDirs.assign(81, {DROP_DIR::U});
    s.DropDirs[4 + 9 * 4] = {DROP_DIR::U, DROP_DIR::L};
    Lay(s);
    driver->refill = false;
    Fill();
    Empty(4, 4);
    Empty(4, 3);
    for (int i = 0; i < 20; ++i) {
        B(4, 4)->SetDrop_Dir(DROP_DIR::U);
        B(4, 4)->ChangeDropDir();
        EXPECT_EQ(B(4, 4)->Drop_Dir(), DROP_DIR::L);
    }
}

TEST_F(RefillTest, SpawnRulesOfTheStagePieces) {
    Lay("plain");
    driver->refill = false;
    Board* c = B(3, 0);
    struct Case {
        const char* what;
        int minExist, maxExist, interval, spawnCnt;  // the stage's limits
        int live;                                  // spirals on the board
        int counterInterval, counterSpawnCnt;
        bool istop, onLine, bonus;
        bool spawns;
    };
    const Case cases[] = {
        {"all open", 0, 5, 0, 5, 0, 0, 0, true, true, false, true},
        {"at the most alive", 0, 2, 0, 5, 2, 0, 0, true, true, false, false},
        {"interval not reached", 0, 5, 3, 5, 0, 2, 0, true, true, false, false},
        {"interval reached", 0, 5, 3, 5, 0, 3, 0, true, true, false, true},
        {"spawned enough this move", 0, 5, 0, 1, 1, 0, 1, true, true, false, false},
        {"below the least alive", 2, 5, 0, 1, 1, 0, 1, true, true, false, true},
        {"off the line from the top", 0, 5, 0, 5, 0, 0, 0, true, false, false, false},
        {"off the line from a creator", 0, 5, 0, 5, 0, 0, 0, false, false, false, true},
        {"spirals spawn in bonus time", 0, 5, 0, 5, 0, 0, 0, true, true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (Board* b : grid.m_ListBoard) b->ItemDestroy();
        for (int i = 0; i < k.live; ++i) Put(i, 8, ItemType::Spiral, ColorType::None);
        stage.Spiral_MinExist = k.minExist;
        stage.Spiral_MaxExist = k.maxExist;
        stage.Spiral_Interval = k.interval;
        stage.Spiral_SpawnCnt = k.spawnCnt;
        stage.SpiralSpawnLine.assign(9, false);
        stage.SpiralSpawnLine[3] = k.onLine;
        items->Spiral_Interval = k.counterInterval;
        items->Spiral_SpawnCnt = k.counterSpawnCnt;
        items->Spiral_Create = false;
        driver->state = k.bonus ? MatchState::BonusTime : MatchState::Playing;
        EXPECT_EQ(items->IsCreateSpiral(c, k.istop), k.spawns);
        EXPECT_EQ(items->Spiral_Create, k.spawns);
        EXPECT_EQ(items->Spiral_SpawnCnt, k.counterSpawnCnt + (k.spawns ? 1 : 0));
    }
    driver->state = MatchState::Playing;

    // time bombs, mysteries, chameleons and keys wait for the end of bonus time; donuts do not
    stage.TimeBomb_MaxExist = stage.Donut_MaxExist = stage.Key_MaxExist = 5;
    stage.TimeBomb_SpawnCnt = stage.Donut_SpawnCnt = stage.Key_SpawnCnt = 5;
    stage.TimeBombSpawnLine.assign(9, true);
    stage.DonutSpawnLine.assign(9, true);
    stage.KeySpawnLine.assign(9, true);
    driver->state = MatchState::BonusTime;
    EXPECT_FALSE(items->IsCreateTimeBomb(c, true));
    EXPECT_TRUE(items->IsCreateDonut(c));
    driver->state = MatchState::Playing;
    EXPECT_TRUE(items->IsCreateTimeBomb(c, true));
    // keys open bottles: none spawn on a stage without one
    EXPECT_FALSE(items->IsCreateKey(c, true));

    // once per move: a kind that spawned starts its interval again, else the interval grows
    items->Spiral_Create = true;
    items->Spiral_SpawnCnt = 3;
    items->Spiral_Interval = 7;
    items->Spiral_IntervalApply();
    EXPECT_FALSE(items->Spiral_Create);
    EXPECT_EQ(items->Spiral_SpawnCnt, 0);
    EXPECT_EQ(items->Spiral_Interval, 1);
    items->Spiral_IntervalApply();
    EXPECT_EQ(items->Spiral_Interval, 2);
    // and a stage start sets every counter back
    items->Init();
    EXPECT_EQ(items->Spiral_Interval, 0);
    EXPECT_EQ(items->TimeBomb_SpawnCnt, 0);
}

TEST_F(RefillTest, AnEntryCellMakesTheFirstPieceWhoseRuleAllowsIt) {
    Stage s = LoadFixture("plain");
    // a bottle so keys may come
    s.panels[8 + 9 * 8].listinfo.push_back({PanelType::Bottle_Cage, 1, 0, std::nullopt});
    Lay(s);
    driver->refill = false;
    struct Case {
        const char* open;  // the kinds whose limits let them spawn, by first letter
        ItemType made;
    };
    const Case cases[] = {
        {"SDTMCK", ItemType::Spiral}, {"DTMCK", ItemType::Donut}, {"TMCK", ItemType::TimeBomb},
        {"MCK", ItemType::Mystery},   {"CK", ItemType::Chameleon}, {"K", ItemType::Key},
        {"", ItemType::Normal},
    };
    Board* c = B(5, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.open);
        std::string open = k.open;
        auto allow = [&](char letter, int& maxExist, Stage::Mask& line) {
            maxExist = open.find(letter) != std::string::npos ? 9 : 0;
            line.assign(9, true);
        };
        allow('S', stage.Spiral_MaxExist, stage.SpiralSpawnLine);
        allow('D', stage.Donut_MaxExist, stage.DonutSpawnLine);
        allow('T', stage.TimeBomb_MaxExist, stage.TimeBombSpawnLine);
        allow('M', stage.Mystery_MaxExist, stage.MysterySpawnLine);
        allow('C', stage.Chameleon_MaxExist, stage.ChameleonSpawnLine);
        allow('K', stage.Key_MaxExist, stage.KeySpawnLine);
        stage.Spiral_SpawnCnt = stage.Donut_SpawnCnt = stage.TimeBomb_SpawnCnt = 9;
        stage.Mystery_SpawnCnt = stage.Chameleon_SpawnCnt = stage.Key_SpawnCnt = 9;
        items->Init();
        c->ItemDestroy();
        ASSERT_TRUE(c->TopSpawnItem());
        ASSERT_NE(c->m_Item, nullptr);
        EXPECT_EQ(c->m_Item->m_ItemType, k.made);
        EXPECT_TRUE(c->m_DropAnim);
    }

    // the tutorial's colour seed comes before everything, one colour per spawn
    Board::isTutorialSeed = true;
    Board::List_Seed = {ColorType::GREEN, ColorType::BLUE};
    for (ColorType seed : {ColorType::GREEN, ColorType::BLUE}) {
        c->ItemDestroy();
        ASSERT_TRUE(c->TopSpawnItem());
        EXPECT_EQ(c->m_Item->m_ItemType, ItemType::Normal);
        EXPECT_EQ(c->m_Item->m_Color, seed);
    }
    EXPECT_FALSE(Board::isTutorialSeed);

    // off the default spawn line an entry cell makes nothing
    stage.defaultSpawnLine[5] = false;
    c->ItemDestroy();
    EXPECT_FALSE(c->TopSpawnItem());
    EXPECT_EQ(c->m_Item, nullptr);
}

TEST_F(RefillTest, TheRowMaskCountsOnlyOnStagesWithTheirOwnGravity) {
    struct Case {
        bool ownGravity, column, row, spawns;
    };
    const Case cases[] = {
        {false, true, false, true}, {false, false, true, false}, {true, true, true, true},
        {true, true, false, false}, {true, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.ownGravity << k.column << k.row);
        Stage s = LoadFixture("plain");
        s.isUseGravity = k.ownGravity;
        s.DropDirs.assign(81, {DROP_DIR::U});
        s.defaultSpawnLine.assign(9, false);
        s.defaultSpawnLine[2] = k.column;
        s.defaultSpawnLineY = Stage::Mask(9, true);
        (*s.defaultSpawnLineY)[0] = k.row;
        Lay(s);
        EXPECT_EQ(B(2, 0)->TopSpawnItem(), k.spawns);
    }
}

TEST_F(RefillTest, ALoopInTheDirectionsEndsEveryWalk) {
    // four cells that feed each other round a square (a stage data fault): every walk over
    // them ends, and no piece is lost or made twice
    Stage s = LoadFixture("plain");
    s.isUseGravity = true;
    s.DropDirs.assign(81, {DROP_DIR::U});
    s.DropDirs[3 + 9 * 3] = {DROP_DIR::D};  // from (3,4)
    s.DropDirs[3 + 9 * 4] = {DROP_DIR::R};  // from (4,4)
    s.DropDirs[4 + 9 * 4] = {DROP_DIR::U};  // from (4,3)
    s.DropDirs[4 + 9 * 3] = {DROP_DIR::L};  // from (3,3)
    Lay(s);
    Fill();
    const std::vector<Board*> loop = {B(3, 3), B(3, 4), B(4, 4), B(4, 3)};
    Empty(3, 3);
    EXPECT_FALSE(B(3, 4)->CheckLastDrop());  // it feeds the empty cell
    EXPECT_TRUE(B(4, 4)->CheckLastDrop());
    for (Board* b : loop) {
        b->GravityDropItemRow(nullptr);
        EXPECT_FALSE(grid.FindListDropBoards(b).empty());
    }
    for (int f = 0; f < 60; ++f) app.Step();
    std::set<Item*> inLoop;
    for (Board* b : loop)
        if (b->m_Item) inLoop.insert(b->m_Item);
    EXPECT_EQ(inLoop.size(), 3u);
    // the arrows ripple round the loop once and stop
    B(3, 3)->m_GravityDisplayer->Play();
    for (int f = 0; f < 240; ++f) app.Step();
    for (Board* b : grid.m_ListBoard) EXPECT_FALSE(b->m_GravityDisplayer->IsPlaying());
}

TEST_F(RefillTest, GravityArrowsRippleDownTheLineAndAPressFadesThem) {
    Lay("up");
    Fill();
    GravityDisplayer::useDefaultGravity = true;
    for (Board* head : grid.m_ListDropHead) head->m_GravityDisplayer->Play();
    Board* entry = B(4, 8);
    EXPECT_TRUE(entry->m_GravityDisplayer->IsPlaying());
    EXPECT_FALSE(B(4, 7)->m_GravityDisplayer->IsPlaying());
    EXPECT_FALSE(GravityDisplayer::useDefaultGravity);
    int started = -1;
    for (int f = 1; f < 60 && started < 0; ++f) {
        app.Step();
        if (B(4, 7)->m_GravityDisplayer->IsPlaying()) started = f;
    }
    // the cell it feeds starts once 15 % of the arrow's time has passed
    EXPECT_EQ(started, 8);
    app.Step();
    EXPECT_GT(B(4, 7)->m_GravityDisplayer->target->color.a, 0.f);
    Item::OnClickItem.Invoke(B(4, 0)->m_Item);
    EXPECT_FALSE(B(4, 7)->m_GravityDisplayer->IsPlaying());
    for (int f = 0; f < 30; ++f) app.Step();
    for (Board* b : grid.m_ListBoard) EXPECT_FLOAT_EQ(b->m_GravityDisplayer->target->color.a, 0.f);
}

// A board inside a rim of holes, as on a 9 x 7 stage: the arrows start at the holes of the
// top row, which show nothing and pass the ripple on; each arrow stays inside its cell's
// width and has faded to nothing when its 0.8 s end.
TEST_F(RefillTest, GravityArrowsShowOnlyOnFloorsAndFadeToNothing) {
    Lay("rimmed");
    Fill();
    for (Board* head : grid.m_ListDropHead) head->m_GravityDisplayer->Play();
    float most = 0;
    bool holeShown = false, belowShown = false;
    for (int f = 0; f < 120; ++f) {
        app.Step();
        for (Board* b : grid.m_ListBoard) {
            engine::SpriteRenderer* arrow = b->m_GravityDisplayer->target;
            if (!arrow->gameObject->activeInHierarchy() || arrow->color.a <= 0) continue;
            holeShown |= b->HasEmptyPanel();
            belowShown |= b->Y == 7;
            most = std::max(most, arrow->bounds().size.x);
        }
    }
    EXPECT_FALSE(holeShown) << "a hole showed an arrow";
    EXPECT_TRUE(belowShown) << "the ripple went through the holes to the last row of floors";
    EXPECT_GT(most, 0.f);
    EXPECT_LE(most, MatchDefine::BoardWidth);
    for (Board* b : grid.m_ListBoard) {
        EXPECT_FALSE(b->m_GravityDisplayer->IsPlaying());
        EXPECT_FALSE(b->m_GravityDisplayer->target->gameObject->activeSelf());
    }
    // the curve itself: nothing at either end, full while the arrow crosses its cell
    EXPECT_FLOAT_EQ(GravityDisplayer::alphaCurve(0), 0.f);
    EXPECT_FLOAT_EQ(GravityDisplayer::alphaCurve(0.3f), 1.f);
    EXPECT_FLOAT_EQ(GravityDisplayer::alphaCurve(1), 0.f);
}

TEST_F(RefillTest, WarpsAndSideDropsRefillToAFullStillBoardForEverySeed) {
    // holes fallen through, cells under blocks fed diagonally, a warp into a column cut off
    // from the top; each seed empties a different set of cells and draws its own colours
    Lay("warpside");
    int warped = 0, slid = 0;
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        engine::Random::InitState(seed);
        Fill();
        for (Board* b : grid.m_ListBoard) {
            b->Side = nullptr;
            if (b->m_Item) b->m_Item->m_WarpPassCount = 0;  // as a still board does
        }
        int holes = engine::Random::Range(2, 12);
        for (int i = 0; i < holes; ++i) grid.m_ListBoard[engine::Random::Range(0, 81)]->ItemDestroy();
        // two and a half seconds of game time at most (about twice what any seed needs)
        ASSERT_GE(RunToFull(150), 0) << "seed " << seed << "\n" << Picture();
        for (Board* b : grid.m_ListBoard) {
            warped += b->m_Item && b->m_Item->m_WarpPassCount > 0 ? 1 : 0;
            slid += b->Side ? 1 : 0;
        }
    }
    // the seeds did go through the warp and round the blocks
    EXPECT_GT(warped, 100);
    EXPECT_GT(slid, 100);
}

TEST_F(RefillTest, SkippingLinesWithNoEmptyCellRefillsAsWalkingEveryLine) {
    // A pass leaves out the lines with no cell waiting for a piece. Played again from the same
    // seed with every line walked, each frame's board and the numbers drawn are the same: holes,
    // diagonal feeds, warps, creators, two-way cells and lines running every way.
    const char* fixtures[] = {"warpside", "sidehole", "heads", "creator", "warp", "up", "sideways", "plain"};
    for (const char* fixture : fixtures)
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(fixture) + " seed " + std::to_string(seed));
            std::vector<std::string> frames[2];
            uint64_t next[2] = {0, 0};
            for (int pass = 0; pass < 2; ++pass) {
                // each pass on a fresh field: pooled pieces and cells keep state between runs
                TearDown();
                grid.m_ListBoard.clear();
                SetUp();
                grid.walkStillLines = pass == 1;
                engine::Random::InitState(seed);
                Lay(fixture);
                Fill();
                int holes = engine::Random::Range(1, 14);
                for (int i = 0; i < holes; ++i) grid.m_ListBoard[engine::Random::Range(0, 81)]->ItemDestroy();
                for (int f = 0; f < 120; ++f) {
                    app.Step();
                    frames[pass].push_back(Picture());
                }
                next[pass] = engine::Random::Next();
            }
            grid.walkStillLines = false;
            ASSERT_EQ(frames[0], frames[1]);
            EXPECT_EQ(next[0], next[1]);
        }
}
