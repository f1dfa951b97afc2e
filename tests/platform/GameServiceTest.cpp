/*
 * Checks the game service by itself, with no scene: delayed answers, reports, the weekly board and
 * saved games. Two times are at work. Delays run on the number handed to Pump, while the week is
 * worked out from the engine clock, which the fixture replaces with a manual one. A request only
 * queues its answer, so a test asks, pumps until nothing is pending, and then reads what the
 * callback stored. A second service on the same folder plays the part of the next run.
 */
#include "platform/GameService.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "tests/core/TempFolder.h"

using engine::Clock;

namespace {

class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        // With a zero offset local time is UTC, so the local hours set in these tests can be held
        // directly against the 07:00 UTC turn of the week.
        clock->SetOffsetMinutes(0);
        clock->SetLocal(2026, 3, 14, 10, 0, 0);  // a Saturday
        Clock::SetSource(clock);
    }
    void TearDown() override { Clock::SetSource(nullptr); }

    // runs the service's clock on until everything asked for has answered
    static void Settle(GameService& s) {
        // At most 100 pumps of 0.1 each, so an answer that never comes ends in a failed check and
        // not in an endless loop.
        for (int i = 0; i < 100 && s.Pending() > 0; ++i) s.Pump(t += 0.1);
    }
    static void SignIn(GameService& s) {
        s.Authenticate({});
        Settle(s);
    }

    // Shared by all the services and tests here, and only ever moved on by Settle or set outright
    // by a test. It has nothing to do with the manual clock, so settling never brings a new week
    // nearer.
    static inline double t = 0;
    std::shared_ptr<engine::ManualClock> clock;
};

TEST_F(GameServiceTest, AnswersArriveAfterTheDelayAndSignInIsNotRemembered) {
    TempFolder dir;
    GameService s(dir.Path());
    s.options.delay = 0.5;
    // Pumping first sets the service's time to 10. The request that follows is then due at 10.5:
    // still open at 10.4, answered at 10.5.
    s.Pump(t = 10);
    int answers = 0;
    s.Authenticate([&](bool ok, std::string) { answers += ok; });
    s.Pump(10.4);
    EXPECT_EQ(answers, 0);
    s.Pump(10.5);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(s.IsAuthenticated());

    GameService again(dir.Path());  // the next run starts signed out
    EXPECT_FALSE(again.IsAuthenticated());
    again.options.failSignIn = true;
    // Starts as true, so the false expected below can only have come from the callback.
    bool result = true;
    again.Authenticate([&](bool ok, std::string) { result = ok; });
    Settle(again);
    EXPECT_FALSE(result);
    EXPECT_FALSE(again.IsAuthenticated());
}

TEST_F(GameServiceTest, ReportsNeedASignInAndAreKeptInTheServiceFolder) {
    TempFolder dir;
    {
        GameService s(dir.Path());
        std::vector<bool> results;
        auto note = [&](bool ok) { results.push_back(ok); };
        s.ReportProgress("ach_stages_1", 100, note);
        s.ReportScore(12, "board_weekly_stars", note);
        Settle(s);
        SignIn(s);
        s.ReportProgress("ach_stages_1", 100, note);
        s.ReportProgress("ach_stages_1", 40, note);  // progress never goes back
        s.ReportScore(12, "board_weekly_stars", note);
        s.ReportScore(9, "board_weekly_stars", note);  // the best of the week stays
        Settle(s);
        // The two reports before the sign-in fail. The later 40 and 9 are answered with true
        // although they change nothing: the stored values stay 100 and 12, as the second service
        // shows.
        EXPECT_EQ(results, (std::vector<bool>{false, false, true, true, true, true}));
    }
    GameService again(dir.Path());
    EXPECT_EQ(again.AchievementPercent("ach_stages_1"), 100);
    EXPECT_EQ(again.WeeklyScore("board_weekly_stars"), 12);
    // a new week on the board's clock (Sunday 00:00 at UTC - 7 h) starts from nothing
    clock->SetLocal(2026, 3, 15, 6, 59, 59);
    // One second before the turn the score still counts. At 07:00:00 the same stored 12 reads as
    // 0, with no new report in between.
    EXPECT_EQ(again.WeeklyScore("board_weekly_stars"), 12);
    clock->SetLocal(2026, 3, 15, 7, 0, 0);
    EXPECT_EQ(again.WeeklyScore("board_weekly_stars"), 0);
}

TEST_F(GameServiceTest, WeeklyClock) {
    // 8, 15 and 22 March 2026 are Sundays. The row {15, 6, 8} is an hour before the turn and still
    // belongs to the week of the 8th; {15, 7, 15} is the turn itself and opens the next one.
    const struct {
        int day, hour;
        int sameWeekAs;  // day of March 2026 (UTC, noon) in the same week
    } cases[] = {{14, 12, 8}, {15, 6, 8}, {15, 7, 15}, {21, 23, 15}, {22, 7, 22}};
    for (auto c : cases) {
        int64_t at = Clock::ToTicks(2026, 3, c.day, c.hour, 0, 0);
        int64_t ref = Clock::ToTicks(2026, 3, c.sameWeekAs, 12, 0, 0);
        EXPECT_EQ(GameService::WeekOf(at), GameService::WeekOf(ref)) << c.day << " " << c.hour;
        // The same noon seven days earlier must be another week; without this a WeekOf that
        // returned a constant would pass.
        EXPECT_NE(GameService::WeekOf(at), GameService::WeekOf(ref - 7 * Clock::kTicksPerDay)) << c.day;
    }
}

TEST_F(GameServiceTest, WeeklyBoardRanksThePlayerAmongTheMadeUpPlayers) {
    GameService s;
    // More players than the 30 rows asked for below, so the row limit is put to the test as well.
    s.options.fakePlayers = 50;
    SignIn(s);
    s.ReportScore(70, "board_weekly_stars", {});
    ServiceScoreResult top, mine;
    // With false the rows come from the top of the board; with true and a count of 1 the answer is
    // the player's own row. Both requests wait together and one Settle answers them.
    s.LoadScores("board_weekly_stars", false, 30, [&](ServiceScoreResult r) { top = r; });
    s.LoadScores("board_weekly_stars", true, 1, [&](ServiceScoreResult r) { mine = r; });
    Settle(s);
    ASSERT_TRUE(top.valid);
    ASSERT_EQ(top.scores.size(), 30u);
    for (size_t i = 0; i < top.scores.size(); ++i) {
        EXPECT_EQ(top.scores[i].rank, (int)i + 1);
        // Equal scores may stand next to each other, but the ranks still count on by one without
        // sharing.
        if (i) EXPECT_GE(top.scores[i - 1].value, top.scores[i].value);
    }
    ASSERT_TRUE(mine.valid);
    ASSERT_EQ(mine.scores.size(), 1u);
    EXPECT_EQ(mine.scores[0].playerId, GameService::kLocalId);
    EXPECT_EQ(mine.scores[0].value, 70);
    // the made-up players are the same on every install (fixed seed) and have names
    GameService other;
    EXPECT_EQ(other.FakePlayers("board_weekly_stars", 100)[0].first.name,
              s.FakePlayers("board_weekly_stars", 100)[0].first.name);
    std::vector<std::string> ids;
    for (auto& row : top.scores) ids.push_back(row.playerId);
    std::vector<ServiceProfile> profiles;
    s.LoadUsers(ids, [&](auto p) { profiles = p; });
    Settle(s);
    ASSERT_EQ(profiles.size(), ids.size());  // everyone on the board has a profile, the player too
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(profiles[i].id, ids[i]);
        EXPECT_FALSE(profiles[i].name.empty());
    }

    // no score of the player's own this week: valid, no rows; an injected failure: invalid
    GameService fresh;
    SignIn(fresh);
    // mine still holds the player's row from the first service, so an empty list here must come
    // from the new answer.
    fresh.LoadScores("board_weekly_stars", true, 1, [&](ServiceScoreResult r) { mine = r; });
    Settle(fresh);
    EXPECT_TRUE(mine.valid);
    EXPECT_TRUE(mine.scores.empty());
    fresh.options.invalidScores = true;
    fresh.LoadScores("board_weekly_stars", false, 30, [&](ServiceScoreResult r) { top = r; });
    Settle(fresh);
    EXPECT_FALSE(top.valid);
}

TEST_F(GameServiceTest, TheCloudFolderCarriesASaveToAnotherInstallAndKeepsTheLongerGame) {
    TempFolder cloud, a, b;
    GameService::Options o;
    o.cloudFolder = cloud.Path();
    // Each install has a folder of its own; the cloud folder is all they share, so a save seen by
    // both must have passed through it.
    GameService first(a.Path(), o), second(b.Path(), o);
    SignIn(first);
    SignIn(second);
    // Commits with the metadata that the open returned, so the open has to be answered first. The
    // callbacks write to locals by reference, which is why nothing may still be pending when this
    // returns.
    auto commit = [](GameService& s, int64_t played, const std::string& bytes) {
        SavedGameMetadata meta;
        s.OpenSavedGame("rf_sd", [&](bool, SavedGameMetadata m) { meta = m; });
        Settle(s);
        bool ok = false;
        s.CommitUpdate(meta, played, "Saved game at now", bytes, [&](bool r) { ok = r; });
        Settle(s);
        return ok;
    };
    auto read = [](GameService& s) {
        SavedGameMetadata meta;
        s.OpenSavedGame("rf_sd", [&](bool, SavedGameMetadata m) { meta = m; });
        Settle(s);
        // A marker that tells a callback that never ran from one that delivered no bytes.
        std::string bytes = "unread";
        s.ReadBinaryData(meta, [&](bool, std::string data) { bytes = data; });
        Settle(s);
        return std::make_pair(meta.playedTimeMs, bytes);
    };
    EXPECT_EQ(read(second).second, "");  // nothing saved yet: no bytes
    ASSERT_TRUE(commit(first, 5000, "long game"));
    EXPECT_EQ(read(second), std::make_pair((int64_t)5000, std::string("long game")));
    // a copy from a shorter game does not replace it, whatever the time of day
    EXPECT_TRUE(commit(second, 3000, "short game"));
    // The shorter commit answered true although 3000 played is less than the 5000 kept, so only
    // reading back tells which save stands. The 6000 after it does replace the save.
    EXPECT_EQ(read(first).second, "long game");
    EXPECT_TRUE(commit(second, 6000, "longer game"));
    EXPECT_EQ(read(first).second, "longer game");
}

}  // namespace
