/*
 * Runs the game's time rules against a clock set by hand: date gates, countdowns, attendance and
 * hot time windows. The fixture supplies a moment and a zone offset, and the cases call
 * TimeManager and look at its answers, the stored keys or the callbacks it was given. Clock,
 * store, cipher settings and scene are global, so they are installed before a component is created
 * and taken down after it. Timers are written to the store and read back into fields by Init, so a
 * restart is played by resetting the engine while store and clock live on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "core/SecurityPlayerPrefs.h"
#include "core/TimeManager.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using engine::Clock;

namespace {

// Times are tick counts. The known moment tested below gives the scale: 730119 days of 86400
// seconds, times ten million, is 630822816000000000.
constexpr int64_t kSec = Clock::kTicksPerSecond;

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(store);
        SecurityPlayerPrefs::Configure("TimeTestCipherPassphrase0123456789abcd", "timetestsaltpassphrase01234567",
                                       {2, 7, 1, 8, 2, 8, 1, 8});
        clock = std::make_shared<engine::ManualClock>();
        clock->SetFollowFrames(false);
        // The device starts nine hours ahead of UTC, half a minute before a midnight that also
        // ends the month; cases that need another moment set their own.
        clock->SetOffsetMinutes(540);
        clock->SetLocal(2026, 3, 31, 23, 59, 30);
        Clock::SetSource(clock);
        // An empty scene gives the components somewhere to live without adding objects that could
        // disturb a case.
        engine::SceneManager::Register("time-test", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("time-test");
    }
    // The engine goes first, while the test's clock and store are still installed, so a component
    // being destroyed doesn't meet the real ones.
    void TearDown() override {
        engine::App::ResetEngine();
        Clock::SetSource(nullptr);
        SecurityPlayerPrefs::ResetConfiguration();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    // The game object owns the component. The pointer must not be deleted, nor used after
    // App::ResetEngine.
    TimeManager* Fresh() { return engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>(); }
    std::shared_ptr<engine::MemoryPrefsStore> store;
    std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace

// Hours appear only from 3600 seconds on and don't wrap into days: 90061 is 25 * 3600 + 61, so
// "25:01:01". They may also grow to three digits.
TEST(TimeManagerText, MakeTimeFromSecond) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {90061, "25:01:01"},
                 {360000, "100:00:00"}};
    for (auto& c : cases) EXPECT_EQ(TimeManager::MakeTimeFromSecond(c.n), c.text) << c.n;
}

// Formatting and parsing undo each other. Parsing is strict: slashes, two-digit fields, a time
// part and a date that exists, so 30 February and hour 24 give no value instead of rolling over to
// the next day.
TEST(TimeManagerText, GateDates) {
    int64_t t = Clock::ToTicks(2026, 2, 28, 7, 5, 9);
    EXPECT_EQ(TimeManager::FormatGateDate(t), "2026/02/28 07:05:09");
    EXPECT_EQ(TimeManager::ParseGateDate("2026/02/28 07:05:09"), t);
    for (const char* bad : {"", "2026-02-28 07:05:09", "2026/02/30 10:00:00", "2026/13/01 10:00:00",
                            "2026/02/28 24:00:00", "2026/02/28", "garbage", "2026/2/28 7:05:09"})
        EXPECT_FALSE(TimeManager::ParseGateDate(bad)) << bad;
    // ticks of a known moment: 2000-01-01 00:00
    EXPECT_EQ(Clock::ToTicks(2000, 1, 1), 630822816000000000LL);
}

// One table of clock edges: midnight, month end and a change of time zone.
TEST_F(TimeManagerTest, DayGatesAcrossTheirEdges) {
    // The four gates follow one rule: open once the local time is later than the stored date,
    // still closed in the very same second. An absent or unreadable date counts as open, so a
    // damaged entry can't lock a player out.
    TimeManager* tm = Fresh();
    struct Case {
        const char* what;
        const char* stored;  // null: absent
        int offsetMinutes;   // the device's zone at the check
        int y, mo, d, h, mi, s;
        bool open;
    } cases[] = {
        {"absent", nullptr, 540, 2026, 3, 31, 12, 0, 0, true},
        {"unparsable", "31.03.2026", 540, 2026, 3, 31, 12, 0, 0, true},
        {"one second ahead", "2026/03/31 12:00:01", 540, 2026, 3, 31, 12, 0, 0, false},
        {"the same second", "2026/03/31 12:00:00", 540, 2026, 3, 31, 12, 0, 0, false},
        {"one second past", "2026/03/31 11:59:59", 540, 2026, 3, 31, 12, 0, 0, true},
        {"before midnight", "2026/04/01 00:00:00", 540, 2026, 3, 31, 23, 59, 59, false},
        {"after midnight, across the month end", "2026/04/01 00:00:00", 540, 2026, 4, 1, 0, 0, 1, true},
        {"across the year end", "2026/12/31 23:59:59", 540, 2027, 1, 1, 0, 0, 0, true},
        {"leap day", "2028/02/29 12:00:00", 540, 2028, 2, 29, 11, 0, 0, false},
        // the gate is a local date: after moving west the same moment reads 9 hours earlier
        {"zone moved west, same instant", "2026/03/31 12:00:00", 0, 2026, 3, 31, 3, 0, 1, false},
        {"zone moved west, later", "2026/03/31 12:00:00", 0, 2026, 3, 31, 12, 0, 1, true},
    };
    for (auto& c : cases) {
        clock->SetOffsetMinutes(c.offsetMinutes);
        clock->SetLocal(c.y, c.mo, c.d, c.h, c.mi, c.s);
        // Each check reads a key of its own, so the same text goes into all four. Deleting matters
        // as well, or the "absent" case would depend on what was stored before it.
        for (auto* key : {&Keys::AddFreeDate, &Keys::SuperSaleDay, &Keys::MissionDay, &Keys::dailyRewardDate}) {
            if (c.stored) key->Set(c.stored);
            else engine::PlayerPrefs::DeleteKey(key->name);
        }
        EXPECT_EQ(tm->AddFreeCheck(), c.open) << c.what;
        EXPECT_EQ(tm->SuperSaleDayChk(), c.open) << c.what;
        EXPECT_EQ(tm->MissionDayChk(), c.open) << c.what;
        EXPECT_EQ(tm->DailyCheck(), c.open) << c.what;
    }
}

TEST_F(TimeManagerTest, GateSettersWriteAPlainDateAndFlush) {
    TimeManager* tm = Fresh();
    // From 30 March the free ad and daily gates move one day on, the mission gate three and the
    // super sale five, which carries the last two into April with the time of day unchanged.
    clock->SetLocal(2026, 3, 30, 8, 15, 0);
    tm->AddFreeSetting();
    tm->SuperSaleDaySetting();
    tm->MissionDaySetting();
    tm->DailySetting();
    // Not dirty means that the setters have already saved, so a crash right afterwards wouldn't
    // reopen a gate.
    EXPECT_FALSE(store->Dirty());
    EXPECT_EQ(store->Values().at("AddFreeDate"), "2026/03/31 08:15:00");
    EXPECT_EQ(store->Values().at("SuperSaleDay"), "2026/04/04 08:15:00");
    EXPECT_EQ(store->Values().at("MissionDay"), "2026/04/02 08:15:00");
    EXPECT_EQ(store->Values().at("dailyRewardDate"), "2026/03/31 08:15:00");
    EXPECT_FALSE(tm->SuperSaleDayChk());
    // One second past the stored time, because equality still counts as closed.
    clock->SetLocal(2026, 4, 4, 8, 15, 1);
    EXPECT_TRUE(tm->SuperSaleDayChk());
}

TEST_F(TimeManagerTest, CountdownsSurviveARestart) {
    TimeManager* tm = Fresh();
    // Type 0 writes SuperSaleTime and type 2 TruckSaleTime, each with an end 24 hours from now.
    tm->SetSaleTimer(0);
    EXPECT_FALSE(store->Dirty());
    int64_t end = Keys::SuperSaleTime.Get();
    EXPECT_EQ(end, Clock::NowTicks() + 86400 * kSec);
    EXPECT_EQ(tm->m_supersaleremaintime, 0);  // memory is read at Init only
    tm->SetSaleTimer(2);
    EXPECT_EQ(Keys::TruckSaleTime.Get(), end);
    Keys::FreeCoinTime.Set(Clock::NowTicks() + 90 * kSec);

    // a new run, 3 hours later
    engine::App::ResetEngine();
    // The reset dropped the old component along with its scene, so a scene is loaded before a new
    // one is made; the old pointer is not touched again.
    engine::SceneManager::LoadSceneNow("time-test");
    clock->AdvanceSeconds(3 * 3600);
    TimeManager* again = Fresh();
    again->isRewardAdReady = [] { return true; };
    again->Init();
    EXPECT_EQ(again->m_supersaleremaintime, end);
    // 24 hours less the 3 that passed leaves 21:00:00: the countdown goes on while the game is
    // closed, because an end time is stored and not a remainder.
    EXPECT_EQ(again->RefreshTimer(again->m_supersaleremaintime, 0), "21:00:00");
    EXPECT_FALSE(again->freecoinchk);  // the 90 s cool-down ended while the game was closed
    EXPECT_TRUE(again->CheckCoolTime(0));
    // A cool-down is over from its end time onward, the exact tick included, and 0 means that none
    // is running.
    EXPECT_TRUE(again->CheckCoolTime(Clock::NowTicks()));
    EXPECT_FALSE(again->CheckCoolTime(Clock::NowTicks() + 1));
}

TEST_F(TimeManagerTest, FreeCoinCooldownEndsOnTheRefresh) {
    // The extra half second keeps refreshes away from whole-second edges. Remainders of 2.5, 1.5
    // and 0.5 seconds are cut to 2, 1 and 0, and the refresh after that finds the time past.
    Keys::FreeCoinTime.Set(Clock::NowTicks() + 2 * kSec + kSec / 2);
    TimeManager* tm = Fresh();
    bool adReady = true;
    int buttonsShown = 0;
    std::vector<std::optional<std::string>> labels;
    tm->isRewardAdReady = [&] { return adReady; };
    tm->showFreeCoinButtons = [&] { ++buttonsShown; };
    tm->freeCoinLabels = [&](const std::optional<std::string>& t) { labels.push_back(t); };
    engine::App app;
    tm->Init();  // the first refresh runs at once
    EXPECT_TRUE(tm->freecoinchk);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0], "00:02");
    engine::LogCapture log;
    // 200 frames of 1/60 s are about 3.3 s, enough for the refreshes at 1, 2 and 3 seconds after
    // the one made by Init.
    for (int f = 0; f < 200; ++f) {
        app.Step();
        clock->AdvanceSeconds(1.0 / 60);
    }
    // The end is recorded in three places: flag, field and stored key. If the key kept its old
    // value, the next Init would read an outdated end time.
    EXPECT_FALSE(tm->freecoinchk);
    EXPECT_EQ(tm->m_freecointime, 0);
    EXPECT_EQ(Keys::FreeCoinTime.Get(), 0);
    EXPECT_EQ(buttonsShown, 1);
    // whole seconds left each second, then none once, then the label is left alone
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[1], "00:01");
    EXPECT_EQ(labels[2], "00:00");
    EXPECT_EQ(labels[3], std::nullopt);
    EXPECT_EQ(log.Count("광고 쿨타임 종료 freecoinchk 22222222222"), 1u);
    // a type other than 3 that has ended shows nothing and touches nothing
    EXPECT_EQ(tm->RefreshTimer(1, 0), std::nullopt);
}

TEST_F(TimeManagerTest, AttendanceAcrossItsEdges) {
    struct Case {
        const char* what;
        int ly, lmo, ld, lh;  // last attendance, local at +9 h; ly 0: never
        int offsetMinutes;
        int y, mo, d, h, mi;  // now
        bool can;
    } cases[] = {
        {"never", 0, 0, 0, 0, 540, 2026, 3, 31, 10, 0, true},
        {"same day", 2026, 3, 31, 0, 540, 2026, 3, 31, 23, 59, false},
        {"just after midnight", 2026, 3, 31, 23, 540, 2026, 4, 1, 0, 0, true},
        {"month end", 2026, 2, 28, 12, 540, 2026, 3, 1, 0, 5, true},
        {"year end", 2026, 12, 31, 22, 540, 2027, 1, 1, 9, 0, true},
        {"a month later, earlier day", 2026, 1, 20, 9, 540, 2026, 2, 5, 9, 0, true},
        {"zone moved west: still the same local day", 2026, 3, 31, 8, 0, 2026, 3, 31, 2, 0, false},
        {"zone moved west: yesterday again", 2026, 3, 31, 8, -600, 2026, 3, 30, 22, 0, false},
    };
    for (auto& c : cases) {
        // GameData keeps the last attendance as a tick count in decimal text, with "0" for never.
        GameData g;
        g.lastAttendTime = c.ly ? std::to_string(Clock::ToTicks(c.ly, c.lmo, c.ld, c.lh)) : "0";
        clock->SetOffsetMinutes(c.offsetMinutes);
        clock->SetLocal(c.y, c.mo, c.d, c.h, c.mi);
        // Whole dates are compared, not days of the month, so 5 February counts as later than 20
        // January. The current date has to be later and not just different: when travel west turns
        // 31 March back into the 30th, the answer is no.
        EXPECT_EQ(TimeManager::CanAttend(g), c.can) << c.what;
    }
}

// Windows 1 and 2 leave out their opening second and start at 12:30:01 and 18:30:01, while window
// 3 includes 07:00:00. All three are closed again on the full hour, and 0 means no window.
TEST_F(TimeManagerTest, HotTimeWindowsOpenAndCloseAtTheirEdges) {
    struct Case {
        int h, m, s, window;
    } cases[] = {{7, 0, 0, 3},   {7, 45, 0, 3},   {7, 59, 59, 3}, {8, 0, 0, 0},  {12, 30, 0, 0},
                 {12, 30, 1, 1}, {13, 59, 59, 1}, {14, 0, 0, 0},  {18, 30, 0, 0}, {18, 30, 1, 2},
                 {19, 59, 59, 2}, {20, 0, 0, 0},  {0, 0, 0, 0},   {6, 59, 59, 0}};
    for (auto& c : cases)
        EXPECT_EQ(TimeManager::HotTimeWindow(Clock::ToTicks(2026, 3, 31, c.h, c.m, c.s)), c.window)
            << c.h << ":" << c.m << ":" << c.s;
}

TEST_F(TimeManagerTest, HotTimeGiftsOncePerWindowPerDay) {
    TimeManager* tm = Fresh();
    GameData g;
    // Loads from the empty store, so memory and store agree before the first step.
    g.LoadData_PlayerPrefs(false);
    struct Step {
        const char* what;
        int mo, d, h, mi;
        bool online;
        bool gift;
        bool sale;  // supersaletimechk afterwards
    } steps[] = {
        {"offline in a window changes nothing", 3, 31, 12, 45, false, false, false},
        {"first time in window 1", 3, 31, 12, 45, true, true, true},
        {"window 1 again the same day", 3, 31, 13, 10, true, false, true},
        {"window 2", 3, 31, 19, 0, true, true, true},
        {"window 1 the next day", 4, 1, 12, 31, true, true, true},
        // the same day of the next month is a new date
        {"window 1 a month later", 5, 1, 12, 40, true, true, true},
        {"outside every window", 5, 1, 15, 0, true, false, true},
    };
    // The steps share one manager and one GameData, so their order matters: window 1 at 13:10 is
    // refused only because the step at 12:45 took its gift.
    for (auto& s : steps) {
        clock->SetLocal(2026, s.mo, s.d, s.h, s.mi);
        // The sale flag stays on once a gift has set it, so the expected value is the step's own
        // or the one from before.
        bool sale = tm->supersaletimechk;
        int dayBefore = g.HotTimeDay;
        EXPECT_EQ(tm->HotTimeCheck(g, s.online), s.gift) << s.what;
        EXPECT_EQ(tm->supersaletimechk, s.sale || sale) << s.what;
        // An online check records the day as one number, such as 20260000 + 3 * 100 + 31 =
        // 20260331. With the month in it, 1 May differs from 1 April and the windows open anew.
        if (!s.online) EXPECT_EQ(g.HotTimeDay, dayBefore);
        else EXPECT_EQ(g.HotTimeDay, 20260000 + s.mo * 100 + s.d) << s.what;
        // memory and store agree
        EXPECT_EQ(Keys::HotTimeDay.Get(), g.HotTimeDay) << s.what;
        EXPECT_EQ(Keys::HotTimeHour(1).Get(), g.HotTimeHour1) << s.what;
        EXPECT_EQ(Keys::HotTimeHour(2).Get(), g.HotTimeHour2) << s.what;
    }
}

TEST_F(TimeManagerTest, OptionSettingReadsTheStoredReminderOption) {
    TimeManager* tm = Fresh();
    // Without a stored value the option counts as on. Changing the key doesn't reach the field by
    // itself; optionSetting has to be called again.
    tm->optionSetting();
    EXPECT_EQ(tm->notification, 1);
    Keys::notification.Set(0);
    tm->optionSetting();
    EXPECT_EQ(tm->notification, 0);
}
