/*
 * Checks how player progress moves between a GameData object, an in-memory key store and the JSON
 * text used for cloud saves. The fixture installs global state (store, cipher settings, clock
 * source, hooks) before a test and takes it out afterwards, so tests don't see one another's data.
 * The usual path is to write through one GameData or directly to a key, then load a fresh GameData
 * and compare, which shows what really reached the store. Stage records, the truck record and
 * weekly stars are also checked with damaged, old or missing data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "core/SecurityPlayerPrefs.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {

// The store, clock source and hooks are reached through static calls, so they outlive any one
// GameData. A test that sets a hook of its own needs no clean-up, because TearDown resets the
// whole set.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(store);
        SecurityPlayerPrefs::Configure("GameDataTestCipherPassphrase0123456789", "gamedatatestsaltpassphrase0123",
                                       {9, 8, 7, 6, 5, 4, 3, 2});
        clock = std::make_shared<engine::ManualClock>();
        // Time must stand still here: the attendance test calls NowTicks when saving and again
        // when comparing, and expects equal values.
        clock->SetFollowFrames(false);
        clock->SetLocal(2026, 3, 11, 10, 0, 0);  // a Wednesday
        engine::Clock::SetSource(clock);
        GameData::hooks = {};
        GameData::hooks.firstLaunch = [this] { ++firstLaunchEvents; };
    }
    void TearDown() override {
        // The firstLaunch hook captures this fixture, so it has to go before the fixture is
        // destroyed.
        GameData::hooks = {};
        engine::Clock::SetSource(nullptr);
        SecurityPlayerPrefs::ResetConfiguration();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    // Returns a newly built object filled from the store, so a value that was only set in memory
    // and never stored shows up as a mismatch.
    GameData Load(bool google = false) {
        GameData g;
        g.LoadData_PlayerPrefs(google);
        return g;
    }
    std::shared_ptr<engine::MemoryPrefsStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    int firstLaunchEvents = 0;
};

// every field set to a value that differs from both its constructor value and its default
GameData Filled() {
    // BestStartData holds one digit per stage, stage 1 first: "3213" gives 3, 2, 1 and 3 stars to
    // stages 1 to 4.
    GameData g;
    g.BestStartData = "3213";
    g.MyGold = 12345;
    g.MyStar = 40;
    g.usedStar = 12;
    g.UnlockedStoryIndex = 3;
    g.GainedStarPerWeek = 9;
    g.MyTruckGrade = 7;
    // TruckIndex and TruckGrade are read as pairs by position, so these two lists become {0,7},
    // {1,3} and {2,3} in the truck record checked after the restore.
    g.TruckIndex = {0, 1, 2};
    g.TruckGrade = {7, 3, 3};
    g.GamePlayFirst = false;
    g.MyItemCnt = {5, 0, 1, 9};
    g.LoginChk = true;
    g.HotTimeDay = 20260311;
    g.HotTimeHour1 = true;
    g.HotTimeHour2 = false;
    g.HotTimeHour3 = true;
    g.AdsFreeDisplayCnt = 4;
    g.AdsFreeChk = true;
    g.RateRecodeChk = true;
    g.RateStageIndex = 49;
    g.BeforeSuperSale = true;
    g.NowMissionLevel = 2;
    g.TruckTutorialChk = true;
    g.NowClearStageIndex = 3;
    g.NowMyBestTruckIndex = 1;
    g.NowMyStarIndex = 4;
    g.NowComboIndex = 5;
    g.NowClearPointIndex = 6;
    g.MyBestScore = 987654;
    g.Bg_Snd = false;
    g.Effect_Snd = false;
    g.Notification = 0;
    g.CurrentPart = 2;
    g.CurrentStage = 57;
    g.FreeRewardnowindex = 6;
    g.Packageitem2buychk = true;
    g.sharechk = true;
    g.CashItemCover = {false, false, true, false};
    // Kept as decimal text, while GetAttendTime hands it out as a number; the day index below
    // works the same way.
    g.lastAttendTime = "639000000000000000";
    g.attendDayIndex = "4";
    g.bankCoin = 1500;
    g.giftBoxLevel = 3;
    g.limitedCoinBuyCheck = true;
    return g;
}

}  // namespace

// Runs on an empty store, so these values come from the load's defaults. Attendance starts at time
// 0 and day -1, which keeps "never attended" apart from a day index of 0.
TEST_F(GameDataTest, FirstLaunchGetsEveryDefault) {
    GameData g = Load();
    EXPECT_EQ(g.MyGold, 0);
    EXPECT_EQ(g.MyStar, 0);
    EXPECT_EQ(g.CalculateStar(), 0);
    EXPECT_EQ(g.MyItemCnt, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(g.CashItemCover, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(g.Bg_Snd);
    EXPECT_TRUE(g.Effect_Snd);
    EXPECT_EQ(g.Notification, 1);
    EXPECT_EQ(g.RateStageIndex, 24);
    EXPECT_EQ(g.giftBoxLevel, 1);
    EXPECT_EQ(g.GiftBoxStarLevel(), 5);
    EXPECT_TRUE(g.GamePlayFirst);
    EXPECT_FALSE(g.AdsFreeChk);
    EXPECT_EQ(g.lastAttendTime, "0");
    EXPECT_EQ(g.GetAttendTime(), 0);
    EXPECT_EQ(g.GetAttendDayIndex(), -1);
    EXPECT_EQ(g.CurrentStage, 0);
    EXPECT_EQ(g.BestStartData, "");
    EXPECT_TRUE(g.BestStars.empty());
    EXPECT_TRUE(g.MyFoodTruckData.gradelist.empty());
    EXPECT_FALSE(g.LoginChk);
    EXPECT_EQ(firstLaunchEvents, 1);
    // start-up then stores the first launch as done; the next run sends no event
    Keys::GamePalyFirst.Set(false);
    GameData again = Load();
    EXPECT_FALSE(again.GamePlayFirst);
    // Still 1 after two loads: the event follows the stored flag, so a run that finds it false
    // stays silent.
    EXPECT_EQ(firstLaunchEvents, 1);
}

// Saves a filled object, loads another and compares both as cloud JSON, so a field of that JSON
// that is lost on the way fails here unless it is adjusted in expect.
TEST_F(GameDataTest, EveryKeyWrittenByTheRestoreReadsBack) {
    GameData written = Filled();
    written.SaveData_PlayerPrefs();
    EXPECT_FALSE(store->Dirty());  // the restore flushes
    // LoginChk is expected to come back true, so the load runs with a hook that reports a
    // signed-in player.
    GameData::hooks.isSignedIn = [] { return true; };
    GameData read = Load();
    // fields that have no key of their own, or are rebuilt, are compared apart
    GameData expect = written;
    expect.NowMyBestTruckIndex = 0;
    expect.Packageitem2buychk = false;
    // The three truck fields don't come back under their own names. Their content arrives in
    // MyFoodTruckData, which is compared separately because the cloud JSON leaves it out.
    expect.MyTruckGrade = 0;
    expect.TruckIndex.clear();
    expect.TruckGrade.clear();
    expect.GainedStarPerWeek = 0;  // the restore does not write it
    EXPECT_EQ(read.ToJson(), expect.ToJson());
    EXPECT_EQ(read.MyFoodTruckData.m_MyFoodTruckGrade, 7);
    EXPECT_EQ(read.MyFoodTruckData.gradelist, (std::vector<Mytruck>{{0, 7}, {1, 3}, {2, 3}}));
    EXPECT_TRUE(Keys::Login.Get());
    // Stage s sits at index s - 1, and subtracting '0' turns the digit into a count: for s = 2 the
    // character '2' gives 2.
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(read.GetBestStarCount(s), written.BestStartData[s - 1] - '0');
}

// A cloud save carries one star digit per stage and no scores or counters. Restoring "13"
// therefore turns stage 2's record of 5000 points and 1 star into 0 points and 3 stars.
TEST_F(GameDataTest, RestoreReplacesStageRecordsWithTheirStarsOnly) {
    GameData local = Load();
    local.SSD_Save(2, SSD{5000, 1, 4, 10, 3, 7});
    GameData cloud;
    cloud.BestStartData = "13";
    cloud.MyItemCnt = {2, 2, 2, 2};
    cloud.SaveData_PlayerPrefs();
    // The older object sees what the other one wrote, so stage records are read from the shared
    // store and not from a copy made at load.
    EXPECT_EQ(local.SSD_GetData(1), (SSD{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(local.SSD_GetData(2), (SSD{0, 3, 0, 0, 0, 0}));
}

TEST_F(GameDataTest, StageRecordsRoundTrip) {
    GameData g = Load();
    // A stage that was never saved reads as an all-zero record, not as an error.
    EXPECT_EQ(g.SSD_GetData(7), SSD{});
    SSD r{45210, 3, 2, 9, 4, 5};
    g.SSD_Save(7, r);
    EXPECT_EQ(g.SSD_GetData(7), r);
    // Pins the exact key names and their order, since records already stored under these names
    // must remain readable.
    EXPECT_EQ(SecurityPlayerPrefs::GetString("SSD_7", ""),
              R"({"BestScore":45210,"BestStartCnt":3,"FailCount":2,"TotalPlayCnt":9,"TotalClearCnt":4,"TotalFailCnt":5})");
    // Each of these calls stores the raised counter and returns the new value, here 9 + 1 = 10,
    // and leaves the other fields of the record alone.
    EXPECT_EQ(g.SSD_TotalPlayCnt_Plus(7), 10);
    EXPECT_EQ(g.SSD_TotalClearCnt_Plus(7), 5);
    EXPECT_EQ(g.SSD_TotalFailCnt_Plus(7), 6);
    EXPECT_EQ(g.SSD_TotalPlayCnt_Plus(8), 1);  // a new record
    EXPECT_EQ(g.SSD_GetData(7).BestScore, 45210);
    // an old record without the later counters keeps them at 0
    SecurityPlayerPrefs::SetString("SSD_9", R"({"BestScore":10,"BestStartCnt":2})");
    EXPECT_EQ(g.SSD_GetData(9), (SSD{10, 2, 0, 0, 0, 0}));
}

// Covers three kinds of damage: text that is not JSON, JSON that is not an object, and a field of
// the wrong type.
TEST_F(GameDataTest, DamagedStageRecordReadsAsANewOneWithOneLine) {
    GameData g = Load();
    for (const char* bad : {"{bad", "[1,2]", R"({"BestScore":"high"})"}) {
        SecurityPlayerPrefs::SetString("SSD_3", bad);
        // Created inside the loop so that the count starts from zero for each bad text.
        engine::LogCapture log;
        EXPECT_EQ(g.SSD_GetData(3), SSD{}) << bad;
        EXPECT_EQ(log.Count("error Load Data!!!!!!!!!!!!!!SSD_3"), 1u) << bad;
    }
}

// Stage numbers above 10000 are mission stages. Reading or saving them logs a message, yet the
// record is still stored and returned. One read gives two lines, one from the get and one from the
// load beneath it.
TEST_F(GameDataTest, MissionStageRecordsLogAndStillWork) {
    GameData g = Load();
    engine::LogCapture log;
    SSD r = g.SSD_GetData(10001);
    EXPECT_EQ(r, SSD{});
    EXPECT_EQ(log.Count("GetData : 미션스테이지는 세이브데이타에 접근하지 않도록 해주세요!"), 1u);
    EXPECT_EQ(log.Count("Load : 미션스테이지는 세이브데이타에 접근하지 않도록 해주세요!"), 1u);
    r.BestScore = 3;
    g.SSD_Save(10001, r);
    EXPECT_EQ(log.Count("Save : 미션스테이지는 세이브데이타에 접근하지 않도록 해주세요!"), 1u);
    EXPECT_EQ(g.SSD_GetData(10001).BestScore, 3);
    log.Clear();
    // 10000 itself is still an ordinary stage, so the boundary lies between it and 10001.
    g.SSD_GetData(10000);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameDataTest, CloudJsonRoundTrips) {
    GameData g = Filled();
    g.BestStars[5] = 3;  // a cache, never in the cloud
    std::string text = g.ToJson();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that also pins the key order.
    EXPECT_EQ(text.rfind(R"({"BestStartData":"3213","MyGold":12345,"MyStar":40,"usedStar":12,)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("CashItemCover":[false,false,true,false],"lastAttendTime":"639000000000000000")"),
              std::string::npos);
    EXPECT_NE(text.find(R"("limitedCoinBuyCheck":true})"), std::string::npos);
    for (const char* hidden : {"BestStars", "gainedStartInit", "MyFoodTruckData", "sd_key"})
        EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
    auto back = GameData::FromJson(text);
    ASSERT_TRUE(back);
    // Comparing the rewritten text covers every written field at once; the star cache is not in it
    // and is checked on the next line.
    EXPECT_EQ(back->ToJson(), text);
    EXPECT_TRUE(back->BestStars.empty());

    // missing keys keep the constructor values, unknown keys are ignored
    auto part = GameData::FromJson(R"({"MyGold":5,"Unknown":[1]})");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->MyGold, 5);
    EXPECT_EQ(part->lastAttendTime, "0");
    EXPECT_EQ(part->CashItemCover, (std::array<bool, 4>{true, true, true, true}));
    // a save from outside with a wrong type or shape is refused whole
    for (const char* bad : {R"({"MyGold":"5"})", R"({"CashItemCover":[true]})", R"({"TruckIndex":[1,"x"]})",
                            "[]", "not json", ""})
        EXPECT_FALSE(GameData::FromJson(bad)) << bad;
}

TEST_F(GameDataTest, BestStarsFromTheDigitsAndForTheCloud) {
    Keys::BestStartData.Set("3210");
    GameData g = Load();
    EXPECT_EQ(g.GetBestStarCount(1), 3);
    EXPECT_EQ(g.GetBestStarCount(2), 2);
    EXPECT_EQ(g.GetBestStarCount(3), 1);
    EXPECT_EQ(g.GetBestStarCount(4), 0);
    g.SetBestStarCount(2, 1, true);  // never lowers
    EXPECT_EQ(g.GetBestStarCount(2), 2);
    // Stage 9 lies beyond the four stored digits, and the cache accepts it all the same.
    g.SetBestStarCount(9, 2, true);
    EXPECT_EQ(g.GetBestStarCount(9), 2);

    // The cloud digits are built from stage records alone. Only stage 2 has one, so the result
    // starts "0300": stage 1 loses the 3 it had in the digits, and stage 9's cached 2 is left out
    // too.
    g.SSD_Save(2, SSD{100, 3, 0, 1, 1, 0});
    GameData::hooks.worldStageCount = [] { return 300; };
    g.LoadData_PlayerPrefs(true);
    // The string gets one digit for each stage the hook reports, played or not.
    ASSERT_EQ(g.BestStartData.size(), 300u);
    EXPECT_EQ(g.BestStartData.substr(0, 4), "0300");
    EXPECT_EQ(g.BestStartData.find_first_not_of('0', 2), std::string::npos);
    EXPECT_EQ(Keys::BestStartData.Get(), "3210");  // a cloud save stores nothing
}

TEST_F(GameDataTest, GiftBoxLevels) {
    GameData g;
    // Indexed by level: 1 to 5 are the real levels, and 0 and 6 show that either side of that
    // range gives -1.
    const int expect[] = {-1, 5, 7, 15, 30, 60, -1};
    for (int level = 0; level <= 6; ++level) {
        g.giftBoxLevel = level;
        EXPECT_EQ(g.GiftBoxStarLevel(), expect[level]) << level;
    }
}

// No save call stands between the setters and the second load, so the setters must write to the
// store themselves.
TEST_F(GameDataTest, AttendanceIsStoredAtOnce) {
    GameData g = Load();
    g.SetAttendTime(engine::Clock::NowTicks());
    g.SetAttendDayIndex(3);
    GameData again = Load();
    EXPECT_EQ(again.GetAttendTime(), engine::Clock::NowTicks());
    EXPECT_EQ(again.GetAttendDayIndex(), 3);
}

TEST_F(GameDataTest, TruckRecordLoadsAtStartUp) {
    GameData g = Load();
    g.MyFoodTruckData.m_MyFoodTruckGrade = 4;
    g.MyFoodTruckData.gradelist = {{0, 4}, {1, 2}};
    g.SaveTruckData();
    EXPECT_EQ(SecurityPlayerPrefs::GetString("myfoodtruckdata", ""),
              R"({"gradelist":[{"truckindex":0,"truckgrade":4},{"truckindex":1,"truckgrade":2}],"m_MyFoodTruckGrade":4})");
    EXPECT_EQ(Load().MyFoodTruckData, g.MyFoodTruckData);
    // the debug reset writes "null"; a damaged record logs once; both give an empty garage
    for (const char* text : {"null", "{oops"}) {
        SecurityPlayerPrefs::SetString("myfoodtruckdata", text);
        engine::LogCapture log;
        EXPECT_EQ(Load().MyFoodTruckData, myfoodtruckdata{}) << text;
        // "null" is a valid way to say there is no record and stays quiet, while broken text must
        // leave exactly one line.
        EXPECT_EQ(log.Lines().size(), std::string(text) == "null" ? 0u : 1u);
    }
}

// The weekly board counts from Sunday 00:00 on its clock (universal time minus 7 hours).
TEST_F(GameDataTest, WeeklyStarsStartAgainAtTheFirstOpeningOfANewWeek) {
    // Sunday 07:00 UTC minus 7 hours is Sunday 00:00, the start of a week; 06:59 UTC becomes
    // Saturday 23:59 and still belongs to the old one.
    struct Step {
        int y, mo, d, h, mi;  // universal time of the opening
        int before;           // weekly stars before the opening
        int after;
    } steps[] = {
        {2026, 3, 11, 12, 0, 5, 0},   // Wednesday: first opening ever, a new week
        {2026, 3, 12, 12, 0, 8, 8},   // Thursday, same week
        {2026, 3, 15, 6, 59, 9, 9},   // Sunday 06:59 UTC is still Saturday on the board's clock
        {2026, 3, 15, 7, 0, 9, 0},    // Sunday 07:00 UTC: the new week
        {2026, 3, 15, 20, 0, 4, 4},   // the same Sunday again
        {2026, 3, 17, 9, 0, 6, 6},    // Tuesday of that week
        {2026, 3, 31, 9, 0, 6, 0},    // two weeks later, no Sunday opening between: reset
        {2027, 1, 1, 9, 0, 3, 0},     // across the year
    };
    // The steps share one store and must run in this order, because each opening is judged against
    // the one before it.
    for (auto& s : steps) {
        clock->SetOffsetMinutes(540);  // the device's own zone plays no part
        clock->SetUtcTicks(engine::Clock::ToTicks(s.y, s.mo, s.d, s.h, s.mi));
        // Stands in for stars earned since the last opening; the load then keeps them or sets them
        // to 0.
        Keys::GainedStarPerWeek.Set(s.before);
        GameData g = Load();
        EXPECT_EQ(g.GainedStarPerWeek, s.after) << s.mo << "/" << s.d << " " << s.h << ":" << s.mi;
        // The reset has to reach the store as well, or the old count would return at the next
        // load.
        EXPECT_EQ(Keys::GainedStarPerWeek.Get(), s.after);
        EXPECT_TRUE(g.GainedStarInitDone());
    }
}
