/*
 * Runs the reminder scheduling both through the real game start-up and by direct InitNotifications
 * calls, then reads back what the notification service holds. UseService installs a
 * LocalNotifications of the test's own before the scene loads, so what the start-up schedules
 * lands there. The pinned locale, the fixture's clock and the saved option key decide the text,
 * the firing times and whether anything is scheduled. Direct calls on Notifier::Instance come
 * after Start, which loads the scene and waits for the start-up to end. One test gives the service
 * a folder and checks the JSON file that two starts leave in it.
 */
#include "services/notifications/Notifier.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/FileIO.h"
#include "platform/LocalNotifications.h"
#include "platform/NativePlugin.h"
#include "tests/core/TempFolder.h"
#include "tests/game/GameTest.h"

using engine::Clock;

namespace {

const char* const kEnglish = "Sweet puzzles are waiting for you! Time for a quick game?";

// The real game scene through its start-up (step 10 schedules the reminders) over a
// notification service of the test's own.
class NotifierTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NativePlugin::SetLocaleOverride("en_US.UTF-8");
        Keys::GamePalyFirst.Set(false);  // a returning player: the start-up ends on the map
        // Installed before a test calls Start, so that each test begins with a fresh service and
        // the start-up's reminders go to it.
        UseService(std::make_shared<LocalNotifications>());
    }
    void TearDown() override {
        NativePlugin::SetLocaleOverride("");
        LocalNotifications::SetService(nullptr);
        GameTest::TearDown();
    }
    void UseService(std::shared_ptr<LocalNotifications> s) {
        service = s;
        LocalNotifications::SetService(s);
    }
    void Start() {
        LoadGame();
        // The null check lets the wait begin before GameManager exists. A failed ASSERT leaves
        // only this helper; the calling test runs on.
        ASSERT_TRUE(StepUntil([] { return GameManager::Instance && GameManager::Instance->startupDone(); }, 100));
    }
    std::vector<std::string> FireTimes() const {
        std::vector<std::string> out;
        // Channel and local time become one string, so a single vector comparison checks the
        // number, order, channel and time of the reminders.
        for (auto& n : service->Scheduled()) out.push_back(n.channel + " " + LocalNotifications::IsoLocal(n.fireTime));
        return out;
    }

    std::shared_ptr<LocalNotifications> service;
};

TEST_F(NotifierTest, FirstFiringFollowsTheHourOfTheStart) {
    struct Case {
        int year, month, day, hour, minute;
        std::vector<std::string> expected;
    };
    // Start hour 9 gives both reminders today, 13 moves only the 12:30 one to tomorrow, and 19
    // moves both. The last row also carries the day over the end of the month and year.
    const Case cases[] = {
        {2026, 3, 14, 9, 0, {"HotTime 2026-03-14T12:30:00", "HotTime2 2026-03-14T18:30:00"}},
        // the hour alone decides: at 12:10 the 12:30 reminder waits for tomorrow
        {2026, 3, 14, 12, 10, {"HotTime 2026-03-15T12:30:00", "HotTime2 2026-03-14T18:30:00"}},
        {2026, 3, 14, 13, 0, {"HotTime 2026-03-15T12:30:00", "HotTime2 2026-03-14T18:30:00"}},
        {2026, 3, 14, 19, 0, {"HotTime 2026-03-15T12:30:00", "HotTime2 2026-03-15T18:30:00"}},
        {2026, 12, 31, 23, 59, {"HotTime 2027-01-01T12:30:00", "HotTime2 2027-01-01T18:30:00"}},
    };
    Start();
    // The reminders of the previous pass are still scheduled when the next begins, so an exact
    // match of two entries also shows that InitNotifications replaces them and does not add to
    // them.
    for (const auto& c : cases) {
        clock->SetLocal(c.year, c.month, c.day, c.hour, c.minute);
        Notifier::Instance->InitNotifications();
        EXPECT_EQ(FireTimes(), c.expected) << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    }
    for (auto& n : service->Scheduled()) {
        EXPECT_EQ(n.title, "Quillaby");
        EXPECT_EQ(n.text, kEnglish);
        // 86400 seconds is 24 hours, so each reminder repeats daily at its hour.
        EXPECT_EQ(n.repeatSeconds, 86400);
        EXPECT_EQ(n.largeIcon, "icon_1");
    }
    ASSERT_EQ(service->Channels().size(), 2u);
    for (auto& ch : service->Channels()) {
        EXPECT_EQ(ch.name, ch.id);
        EXPECT_EQ(ch.description, "It's Hot Time");
        EXPECT_EQ(ch.importance, 3);
        EXPECT_TRUE(ch.canShowBadge);
    }
}

TEST_F(NotifierTest, TwoStartsLeaveTwoRemindersOnTwoChannelsAndNoLegacyChannel) {
    TempFolder dir;
    // what an older version left behind
    dir.Write("notifications.json", R"({"channels":["puzzle.hottime","HotTime"],"scheduled":[
        {"channel":"puzzle.hottime","title":"Quillaby","text":"old","fireTime":"2026-03-14T12:00:00","repeat":86400},
        {"channel":"HotTime","title":"Quillaby","text":"old","fireTime":"2026-03-14T12:30:00","repeat":86400}]})");
    for (int start = 0; start < 2; ++start) {
        UseService(std::make_shared<LocalNotifications>(dir.Path()));
        Start();
        engine::App::ResetEngine();
        GameScenes::RegisterAll();
    }
    auto j = nlohmann::json::parse(*engine::FileIO::ReadAll(dir / "notifications.json"));
    // The whole array is compared: the legacy channel must be gone, and HotTime must not be listed
    // twice although the file already had it.
    EXPECT_EQ(j["channels"], nlohmann::json::array({"HotTime", "HotTime2"}));
    ASSERT_EQ(j["scheduled"].size(), 2u);
    EXPECT_EQ(j["scheduled"][0]["channel"], "HotTime");
    EXPECT_EQ(j["scheduled"][0]["fireTime"], "2026-03-14T12:30:00");  // the fixture starts at 10:00
    // The old HotTime entry had this same firing time, so it is the text that shows the entry was
    // written anew.
    EXPECT_EQ(j["scheduled"][0]["text"], kEnglish);
    EXPECT_EQ(j["scheduled"][1]["channel"], "HotTime2");
    EXPECT_EQ(j["scheduled"][1]["fireTime"], "2026-03-14T18:30:00");
}

TEST_F(NotifierTest, TextIsInTheDeviceLanguageWithEnglishAsTheFallback) {
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8", "달콤한 퍼즐이 기다리고 있어요! 지금 한 판 어때요?"},
        {"zh_HK.UTF-8", "甜蜜的謎題在等你!來玩一局吧?"},
        {"de_AT.UTF-8", "Süße Rätsel warten auf dich! Zeit für eine schnelle Runde?"},
        {"pt_BR.UTF-8", kEnglish},  // no reminder text in Portuguese
    };
    Start();
    // The locale changes after the start-up, so InitNotifications has to look up the language on
    // each call.
    for (auto [locale, text] : cases) {
        NativePlugin::SetLocaleOverride(locale);
        Notifier::Instance->InitNotifications();
        ASSERT_EQ(service->Scheduled().size(), 2u) << locale;
        EXPECT_EQ(service->Scheduled()[0].text, text) << locale;
        EXPECT_EQ(service->Scheduled()[1].text, text) << locale;
    }
}

TEST_F(NotifierTest, ReminderOptionOffCancelsEverythingAndSchedulesNothing) {
    Start();
    ASSERT_EQ(service->Scheduled().size(), 2u);  // the start-up's own
    // Switched off after the start-up has scheduled, so the call must remove existing reminders
    // and channels, not just add none.
    Keys::notification.Set(0);
    Notifier::Instance->InitNotifications();
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_TRUE(service->Channels().empty());
    // switched on again: both back
    Keys::notification.Set(1);
    Notifier::Instance->InitNotifications();
    EXPECT_EQ(service->Scheduled().size(), 2u);
    // a start with the option off schedules nothing either
    Keys::notification.Set(0);
    engine::App::ResetEngine();
    GameScenes::RegisterAll();
    UseService(std::make_shared<LocalNotifications>());
    service->RegisterChannel({"HotTime", "HotTime", ""});
    LocalNotification stale;
    stale.channel = "HotTime";
    // A day ahead, so the entry is not yet due during the start; if it is gone afterwards, it was
    // cancelled.
    stale.fireTime = Clock::NowTicks() + Clock::kTicksPerDay;
    service->Send(stale);
    Start();
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_TRUE(service->Channels().empty());
}

}  // namespace
