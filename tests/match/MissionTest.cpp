#include <gtest/gtest.h>

#include <limits>

#include "core/PrefKeys.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/stage/IMissionHost.h"
#include "tests/match/StageFixture.h"

namespace {

// the stage controller's side of a continue: it records what it was asked
class TestMissionHost : public IMissionHost {
public:
    std::vector<int> bonusPieces;
    int playing = 0;
    std::vector<int> bombs;

    void Continue_BonusItem(int continueType, std::function<void()> completion) override {
        bonusPieces.push_back(continueType);
        completion();
    }
    void SetMatchStatePlaying() override { ++playing; }
    void ForEachTimeBomb(const std::function<void(int&)>& fn) override {
        for (int& b : bombs) fn(b);
    }
};

class MissionTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        mission->Matchmgr = &host;
    }
    void LayGoals(const std::vector<MissionInfo>& goals, int moves = 20) {
        Stage s = LoadFixture("plain");
        s.missionInfo = goals;
        s.limit_Move = moves;
        s.isOrderNMission = s.isOrderSMission = s.isWaferMission = s.isFoodMission = s.isJamMission = true;
        Lay(s);
        driver->refill = false;
    }
    int PC(int slot) const { return mission->List_MsInfo_PC[slot].count; }
    int UI(int slot) const { return mission->List_MsInfo_UI[slot].count; }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) app.Step();
    }
    TestMissionHost host;
};

}  // namespace

TEST_F(MissionTest, GoalCountersAreWorkedOutFromTheLayout) {
    Stage s = LoadFixture("goals");
    for (int i : {60, 61, 62}) s.items[i] = ItemType::TimeBomb;
    s.items[70] = ItemType::Misson_Food2;
    engine::LogCapture log;
    Lay(s);
    struct Case {
        MissionKind kind;
        int count;
    };
    // in the stage's order: recounted kinds, and the file's count where nothing is recounted
    const Case cases[] = {
        {MissionKind::Bread, 5},       // defence 2 + 3
        {MissionKind::LollyCage, 3},   // defence 1 + 2
        {MissionKind::IceCage, 3},     //
        {MissionKind::Cracker, 2},     // two crackers, whatever their defence
        {MissionKind::Bottle, 2},      //
        {MissionKind::S_Tree, 3},      //
        {MissionKind::Red, 12},        // the file's
        {MissionKind::TimeBomb, 3},    // the time bombs the file places
        {MissionKind::Line, 3},        // the file's
        {MissionKind::CandyBar, 3},    // the file's 1 and one per bar (two anchors)
        {MissionKind::JellyKing, 4},   // the defence its records carry
        {MissionKind::Wafer, 3},       // defence 2 + 1
        {MissionKind::IceCream, 4},    // two blocks of defence 2
        {MissionKind::ChocolatePiece, 4},
    };
    ASSERT_EQ(stage.missionInfo.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(JsonMapper::EnumName(cases[i].kind));
        EXPECT_EQ(stage.missionInfo[i].kind, cases[i].kind);
        EXPECT_EQ(stage.missionInfo[i].count, cases[i].count);
    }
    // the placed food counts as spawned: one chocolate piece less to spawn
    ASSERT_EQ(mission->List_MsInfo_Food.size(), 1u);
    EXPECT_EQ(mission->List_MsInfo_Food[0].count, 3);
    EXPECT_EQ(mission->food_SpawnCnt, 1);
    // four goals at most: the rest are left out with one line
    ASSERT_EQ(mission->List_MsInfo_PC.size(), 4u);
    EXPECT_EQ(mission->List_MsInfo_UI.size(), 4u);
    EXPECT_EQ(mission->List_MsInfo_PC[3].kind, MissionKind::Cracker);
    EXPECT_EQ(log.Count("미션갯수가 4개 초과!!!!"), 1u);
    EXPECT_EQ(hud.missionInits, 1);

    // a group whose stage flag is off keeps the file's counts
    s = LoadFixture("goals");
    s.isWaferMission = s.isOrderNMission = false;
    Lay(s);
    EXPECT_EQ(stage.missionInfo[0].count, 0);   // bread
    EXPECT_EQ(stage.missionInfo[11].count, 0);  // wafer
    EXPECT_EQ(stage.missionInfo[9].count, 3);   // candy bars still
}

// Layouts made in code (or by the editor) skip the loader's limits: sums past INT_MAX hold at
// INT_MAX instead of wrapping (the UBSan build stops on a signed overflow).
TEST_F(MissionTest, GoalSumsNearIntMaxSaturate) {
    Stage s = LoadFixture("goals");
    constexpr int kMax = std::numeric_limits<int>::max();
    for (Pannels& cell : s.panels)
        for (PanelData& d : cell.listinfo)
            if (d.paneltype == PanelType::Bread_Block) d.defence = kMax;
    for (MissionInfo& m : s.missionInfo)
        if (m.kind == MissionKind::CandyBar) m.count = kMax;
    Lay(s);
    for (const MissionInfo& m : stage.missionInfo) {
        if (m.kind == MissionKind::Bread) EXPECT_EQ(m.count, kMax);
        if (m.kind == MissionKind::CandyBar) EXPECT_EQ(m.count, kMax);
    }
}

TEST_F(MissionTest, TheJamGoalIsEveryCellThatCanTakeJam) {
    Lay("jam");
    // playable cells that are not fixed and have no jam yet; a cage counts
    EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::Jam, MissionKind::Jam), 10);
    EXPECT_EQ(mission->Jam_RemainCnt, 10);
}

TEST_F(MissionTest, AReportFindsTheFirstOpenGoalOfItsKind) {
    LayGoals({{MissionType::OrderN, MissionKind::Red, 1},
              {MissionType::OrderN, MissionKind::Red, 2},
              {MissionType::Jam, MissionKind::Jam, 0},
              {MissionType::Bear, MissionKind::Bear, 5}});
    engine::GameObject* obj = B(0, 0)->gameObject;
    EXPECT_GT(mission->Jam_RemainCnt, 0);
    int jam = PC(2);

    mission->MissionApply(obj, MissionType::OrderN, MissionKind::Red);
    mission->MissionApply(obj, MissionType::OrderN, MissionKind::Red);
    EXPECT_EQ(PC(0), 0);
    EXPECT_EQ(PC(1), 1);
    // the shown counts wait for their flights
    EXPECT_EQ(UI(0), 1);
    EXPECT_EQ(UI(1), 2);
    // a jam report shows at once, without a flight
    mission->MissionApply(obj, MissionType::Jam, MissionKind::Jam);
    EXPECT_EQ(PC(2), jam - 1);
    EXPECT_EQ(UI(2), jam - 1);
    EXPECT_EQ(hud.updates.back(), (std::pair<int, int>{2, jam - 1}));
    // a group the stage does not switch on reports nothing; nor does a kind without a goal
    mission->MissionApply(obj, MissionType::Bear, MissionKind::Bear);
    mission->MissionApply(obj, MissionType::OrderN, MissionKind::Blue);
    EXPECT_EQ(PC(3), 5);
    ASSERT_EQ(hud.flights.size(), 2u);
    EXPECT_EQ(hud.flights[0].slot, 0);
    EXPECT_EQ(hud.flights[1].slot, 1);
    EXPECT_FALSE(hud.flights[0].scale);

    Run(29);
    EXPECT_EQ(UI(0), 1);
    Run(1);  // the flights land
    EXPECT_EQ(UI(0), 0);
    EXPECT_EQ(UI(1), 1);
    // surplus reports are ignored
    mission->MissionApply(obj, MissionType::OrderN, MissionKind::Red);
    mission->MissionApply(obj, MissionType::OrderN, MissionKind::Red);
    EXPECT_EQ(PC(1), 0);
    EXPECT_EQ(hud.flights.size(), 3u);
    EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::OrderN, MissionKind::Blue), 0);
    // raising a goal raises both counts
    mission->MissionPlusCount(MissionType::OrderN, MissionKind::Red, 2);
    EXPECT_EQ(PC(0), 2);
    EXPECT_EQ(UI(0), 2);
    mission->MissionPlusCount(MissionType::Bear, MissionKind::Bear, 2);
    EXPECT_EQ(PC(3), 5);
}

TEST_F(MissionTest, FlightsOfOneGoalAreNumberedRoundFromZeroToFive) {
    LayGoals({{MissionType::OrderN, MissionKind::Green, 20}, {MissionType::OrderN, MissionKind::Blue, 20}});
    engine::GameObject* obj = B(0, 0)->gameObject;
    for (int i = 0; i < 7; ++i) mission->MissionApply(obj, MissionType::OrderN, MissionKind::Green);
    mission->MissionApply(obj, MissionType::OrderN, MissionKind::Blue);
    std::vector<int> seq;
    for (auto& f : hud.flights) seq.push_back(f.sequence);
    EXPECT_EQ(seq, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 0}));
    mission->SequenceInit();
    mission->MissionApply(obj, MissionType::OrderN, MissionKind::Green);
    EXPECT_EQ(hud.flights.back().sequence, 0);
}

TEST_F(MissionTest, TheStageIsClearedWhenTheLogicalCountsAreDoneThoughCopiesStillFly) {
    LayGoals({{MissionType::OrderN, MissionKind::Red, 2}});
    EXPECT_FALSE(mission->CheckMissionClear());
    mission->MissionApply(B(0, 0)->gameObject, MissionType::OrderN, MissionKind::Red);
    mission->MissionApply(B(0, 0)->gameObject, MissionType::OrderN, MissionKind::Red);
    EXPECT_TRUE(mission->CheckMissionClear());
    EXPECT_EQ(UI(0), 2);
    // a flight that lands after the next stage started changes nothing there
    LayGoals({{MissionType::OrderN, MissionKind::Red, 4}});
    Run(40);
    EXPECT_EQ(UI(0), 4);
    // no goals: nothing to do
    LayGoals({});
    EXPECT_TRUE(mission->CheckMissionClear());
}

TEST_F(MissionTest, EachMoveTakesOneAndTheWarningComesOncePerStageAtFive) {
    LayGoals({{MissionType::OrderN, MissionKind::Red, 5}}, 7);
    EXPECT_EQ(hud.moveLabels, (std::vector<int>{7}));
    mission->MoveLimitApply();  // 6
    EXPECT_EQ(hud.warnings, 0);
    EXPECT_EQ(hud.timeMachineOff, 1);
    mission->MoveLimitApply();  // 5
    mission->MoveLimitApply();  // 4
    EXPECT_EQ(hud.warnings, 1);
    EXPECT_EQ(hud.timeMachineOn, 0);  // the time machine is still locked
    EXPECT_EQ(hud.moveLabels, (std::vector<int>{7, 6, 5, 4}));

    // the next stage warns again
    LayGoals({{MissionType::OrderN, MissionKind::Red, 5}}, 6);
    Keys::ItemCovers(3).Set(false);
    mission->MoveLimitApply();  // 5
    EXPECT_EQ(hud.warnings, 2);
    EXPECT_EQ(hud.timeMachineOn, 1);
    // moves added by a reward show but do not warn
    mission->MoveAddCnt(MissionManager::MoveAddType::Post, 3);
    EXPECT_EQ(stage.limit_Move, 8);
    EXPECT_EQ(mission->m_MoveAddtype, MissionManager::MoveAddType::Post);
    EXPECT_EQ(hud.moveLabels.back(), 8);
    EXPECT_EQ(hud.warnings, 2);

    // at zero a move takes nothing
    stage.limit_Move = 0;
    size_t labels = hud.moveLabels.size();
    mission->MoveLimitApply();
    EXPECT_EQ(stage.limit_Move, 0);
    EXPECT_EQ(hud.moveLabels.size(), labels);
}

TEST_F(MissionTest, ARunOutTimeBombWinsOverTheMoveLimitAndExplodesWhileMovesAreLeft) {
    struct Case {
        bool bombOver;
        int moves;
        FailType fail;  // None: the stage has not failed
        int completedAt;  // frame of the completion
    };
    const Case cases[] = {
        {false, 3, FailType::None, 0},
        {false, 0, FailType::Limit_Move, 0},
        {true, 3, FailType::TimeBombOver, 78},  // 0.3 s, the big blast, 1 s
        {true, 0, FailType::TimeBombOver, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bombOver << " " << c.moves);
        LayGoals({{MissionType::OrderN, MissionKind::Red, 5}}, c.moves);
        mission->IsTimeBombOver = c.bombOver;
        mission->TimeBombOver = Put(4, 4, ItemType::TimeBomb, ColorType::RED);
        EXPECT_EQ(mission->CheckMissionFail(), c.fail != FailType::None);
        EXPECT_EQ(mission->m_FailType, c.fail);
        int done = -1;
        mission->MissionFailAnimation([&] { done = (int)engine::Time::frameCount; });
        int start = (int)engine::Time::frameCount;
        for (int f = 0; f < 100 && done < 0; ++f) app.Step();
        EXPECT_EQ(done - start, c.completedAt);
    }
}

TEST_F(MissionTest, AContinueGrantsMovesAndBonusPiecesAndRelievesTheTimeBombs) {
    struct Case {
        int type, moves;
        int movesAfter;
        std::vector<int> bombsAfter;  // from 2, 4 and 6
        bool bonus, playing;
    };
    const Case cases[] = {
        {0, 0, 5, {5, 5, 6}, true, true},    {1, 2, 7, {5, 5, 6}, true, true},
        {2, 8, 13, {5, 5, 6}, true, true},   {5, 0, 5, {7, 9, 11}, false, true},
        {5, 2, 5, {7, 9, 11}, false, true},  {5, 8, 8, {7, 9, 11}, false, true},
        {6, 0, 5, {7, 9, 11}, false, true},  {6, 8, 13, {7, 9, 11}, false, true},
        {9, 2, 2, {2, 4, 6}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " moves " << c.moves);
        LayGoals({{MissionType::OrderN, MissionKind::Red, 5}}, c.moves);
        host = {};
        host.bombs = {2, 4, 6};
        mission->IsTimeBombOver = true;
        mission->ContinueBonus(c.type);
        EXPECT_EQ(stage.limit_Move, c.movesAfter);
        EXPECT_EQ(host.bombs, c.bombsAfter);
        EXPECT_EQ(host.bonusPieces, c.bonus ? std::vector<int>{c.type} : std::vector<int>{});
        EXPECT_EQ(host.playing, c.playing ? 1 : 0);
        if (c.type == 5 || c.type == 6) {
            EXPECT_FALSE(mission->IsTimeBombOver);
        }
        if (c.movesAfter != c.moves) {
            EXPECT_EQ(mission->m_MoveAddtype, MissionManager::MoveAddType::Continue);
            EXPECT_EQ(hud.moveLabels.back(), c.movesAfter);
        }
    }
}

TEST_F(MissionTest, FoodSpawnsOnItsLinesWithinItsLimits) {
    struct Case {
        const char* what;
        bool istop, ownGravity, column, row;
        int interval;     // moves since the last food spawn
        int spawnedNow;   // food spawned during this move
        int alive;        // food pieces on the board
        bool spawns;
    };
    const Case cases[] = {
        {"on the food line", true, false, true, false, 1, 0, 0, true},
        {"off the food line", true, false, false, true, 1, 0, 0, false},
        {"own gravity, row off", true, true, true, false, 1, 0, 0, false},
        {"own gravity, row on", true, true, true, true, 1, 0, 0, true},
        {"a creator needs no line", false, true, false, false, 1, 0, 0, true},
        {"interval not reached", true, false, true, true, 0, 0, 0, false},
        {"enough this move", true, false, true, true, 1, 1, 0, false},
        {"as many as may live", true, false, true, true, 1, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s = LoadFixture("plain");
        s.isUseGravity = c.ownGravity;
        s.DropDirs.assign(81, {DROP_DIR::U});
        s.isFoodMission = true;
        s.missionInfo = {{MissionType::Food, MissionKind::MintCake, 5}};
        s.food_MaxExist = 2;
        s.food_Interval = 1;
        s.food_SpawnCnt = 1;
        s.foodSpawnLine.assign(9, false);
        s.foodSpawnLine[3] = c.column;
        s.foodSpawnLineY = Stage::Mask(9, true);
        (*s.foodSpawnLineY)[0] = c.row;
        Lay(s);
        driver->refill = false;
        for (int i = 0; i < c.alive; ++i) Put(i, 8, ItemType::Misson_Food1, ColorType::None);
        mission->food_Interval = c.interval;
        mission->food_SpawnCnt = c.spawnedNow;
        Board* cell = B(3, 0);
        EXPECT_EQ(mission->CreatFoodItem(cell, c.istop), c.spawns);
        if (c.spawns) {
            ASSERT_NE(cell->m_Item, nullptr);
            EXPECT_EQ(cell->m_Item->m_ItemType, ItemType::Misson_Food3);
            EXPECT_TRUE(cell->m_Item->m_CreateAnim);
            EXPECT_EQ(mission->List_MsInfo_Food[0].count, 4);
            EXPECT_EQ(mission->food_SpawnCnt, 1);
            EXPECT_TRUE(mission->food_Spawn);
        } else {
            EXPECT_EQ(cell->m_Item, nullptr);
            EXPECT_EQ(mission->List_MsInfo_Food[0].count, 5);
        }
    }

    // a move after a food spawn starts the interval again; it grows while food may come
    for (Board* b : grid.m_ListBoard) b->ItemDestroy();
    mission->food_Spawn = true;
    mission->food_Interval = 4;
    mission->food_SpawnCnt = 1;
    mission->MissionInterval();
    EXPECT_FALSE(mission->food_Spawn);
    EXPECT_EQ(mission->food_SpawnCnt, 0);
    EXPECT_EQ(mission->food_Interval, 1);
    Put(0, 8, ItemType::Misson_Food1, ColorType::None);
    Put(1, 8, ItemType::Misson_Food2, ColorType::None);
    mission->MissionInterval();
    EXPECT_EQ(mission->food_Interval, 1);  // the board holds as many as may live
}

TEST_F(MissionTest, AFoodGoalThatNamesNoFoodIsRejectedAndTheRefillNeverDropsNothing) {
    Stage s = LoadFixture("plain");
    s.isFoodMission = true;
    s.missionInfo = {{MissionType::Food, MissionKind::Red, 3}, {MissionType::Food, MissionKind::StrawberryCake, 9}};
    s.food_MaxExist = 9;
    s.food_Interval = 0;
    s.food_SpawnCnt = 9;
    s.foodSpawnLine.assign(9, true);
    engine::LogCapture log;
    Lay(s);
    EXPECT_EQ(log.Count("names no food piece"), 1u);
    ASSERT_EQ(stage.missionInfo.size(), 1u);
    EXPECT_EQ(stage.missionInfo[0].kind, MissionKind::StrawberryCake);
    ASSERT_EQ(mission->List_MsInfo_PC.size(), 1u);
    ASSERT_EQ(mission->List_MsInfo_Food.size(), 1u);

    // every entry cell that spawns gets a piece: food while it may come, then ordinary pieces
    Fill();
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 3; ++y) Empty(x, y);
    EXPECT_GE(RunToFull(), 0) << Picture();
    int food = grid.LiveCount(ItemType::Misson_Food1, ItemType::Misson_Food6);
    EXPECT_EQ(food, grid.LiveCount(ItemType::Misson_Food1));
    EXPECT_EQ(food, 9);
    EXPECT_EQ(mission->List_MsInfo_Food[0].count, 0);
}
