/*
 * Checks how reminders are scheduled, stored in notifications.json, delivered and cancelled. A
 * channel has to be registered before anything can be sent to it; DeliverDue then hands what is
 * due to the popup, or to the log if the popup refuses, and moves a repeating reminder on. Tests
 * pass the time to DeliverDue or set it on the manual clock, and a fake popup records what would
 * have been shown. Building a second service on the same folder stands for a restart.
 */
#include "platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "tests/core/TempFolder.h"

using engine::Clock;

namespace {

struct FakePopup : IDesktopPopup {
    // When false, Show refuses and records nothing, as a desktop without a notification server
    // would.
    bool server = true;
    std::vector<std::string> shown;  // "title|text|icon"
    int closes = 0;
    bool Show(const std::string& title, const std::string& text, const std::string& icon) override {
        if (!server) return false;
        shown.push_back(title + "|" + text + "|" + icon);
        return true;
    }
    void CloseAll() override { ++closes; }
};

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        // Set before a test builds its service, because what has already fallen due at a start
        // depends on the time.
        clock->SetLocal(2026, 3, 14, 10, 0, 0);
        Clock::SetSource(clock);
    }
    void TearDown() override { Clock::SetSource(nullptr); }

    // A reminder that repeats each day: 86400 is 24 * 60 * 60 seconds. The channel is only named
    // here; the test has to register it.
    static LocalNotification Daily(const std::string& channel, int64_t fire) {
        LocalNotification n;
        n.channel = channel;
        n.title = "Quillaby";
        n.text = "Time to play";
        n.fireTime = fire;
        n.repeatSeconds = 86400;
        n.largeIcon = "icon_1";
        return n;
    }
    // A missing file gives a null value, so a check on its contents fails instead of reading
    // through an empty optional.
    nlohmann::json FileJson() const {
        auto text = engine::FileIO::ReadAll(dir / "notifications.json");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }

    TempFolder dir;
    std::shared_ptr<engine::ManualClock> clock;
};

TEST_F(LocalNotificationsTest, ScheduleIsKeptInTheSaveFolderAndReadBack) {
    {
        // The inner scope ends the service before the file is read, so the checks see what a
        // finished run leaves behind.
        LocalNotifications service(dir.Path());
        service.RegisterChannel({"HotTime", "HotTime", "It's Hot Time"});
        ASSERT_TRUE(service.Send(Daily("HotTime", Clock::ToTicks(2026, 3, 14, 12, 30, 0))));
    }
    auto j = FileJson();
    EXPECT_EQ(j["channels"], nlohmann::json::array({"HotTime"}));
    ASSERT_EQ(j["scheduled"].size(), 1u);
    // The whole entry is compared, so an extra key would fail too. The large icon set by Daily is
    // not among the stored fields, and the time is written as local time without a zone.
    EXPECT_EQ(j["scheduled"][0], (nlohmann::json{{"channel", "HotTime"},
                                                 {"title", "Quillaby"},
                                                 {"text", "Time to play"},
                                                 {"fireTime", "2026-03-14T12:30:00"},
                                                 {"repeat", 86400}}));

    LocalNotifications again(dir.Path());
    EXPECT_EQ(again.ChannelIds(), std::vector<std::string>{"HotTime"});
    ASSERT_EQ(again.Scheduled().size(), 1u);
    EXPECT_EQ(again.Scheduled()[0].fireTime, Clock::ToTicks(2026, 3, 14, 12, 30, 0));
    EXPECT_EQ(again.Scheduled()[0].repeatSeconds, 86400);
    EXPECT_EQ(again.Scheduled()[0].text, "Time to play");
}

TEST_F(LocalNotificationsTest, DueReminderShowsOnceAndMovesToItsNextDay) {
    LocalNotifications service(dir.Path());
    auto popup = std::make_shared<FakePopup>();
    service.SetPopup(popup);
    service.SetIconFolder(QUILLABY_DATA_DIR "/Sprites");
    service.RegisterChannel({"HotTime", "HotTime", ""});
    service.Send(Daily("HotTime", Clock::ToTicks(2026, 3, 14, 12, 30, 0)));

    // The fire time itself counts as due: nothing at 12:29:59, one at 12:30:00. A second later the
    // reminder already stands on the next day, so it does not show twice.
    EXPECT_EQ(service.DeliverDue(Clock::ToTicks(2026, 3, 14, 12, 29, 59)), 0);
    EXPECT_EQ(service.DeliverDue(Clock::ToTicks(2026, 3, 14, 12, 30, 0)), 1);
    EXPECT_EQ(service.DeliverDue(Clock::ToTicks(2026, 3, 14, 12, 30, 1)), 0);
    ASSERT_EQ(popup->shown.size(), 1u);
    // The first 22 characters are the title, the text and their two separators: 8 + 1 + 12 + 1.
    // The icon path after them depends on the build's data folder, so only its end is looked for.
    EXPECT_EQ(popup->shown[0].substr(0, 22), "Quillaby|Time to play|");
    EXPECT_NE(popup->shown[0].find("/Sprites/icon_1.svg"), std::string::npos);
    EXPECT_EQ(FileJson()["scheduled"][0]["fireTime"], "2026-03-15T12:30:00");

    // three days away from the screen (a sleeping laptop): one notification, then the next day
    EXPECT_EQ(service.DeliverDue(Clock::ToTicks(2026, 3, 18, 9, 0, 0)), 1);
    EXPECT_EQ(popup->shown.size(), 2u);
    // The firings of 15, 16 and 17 March were missed and came out as one. At 09:00 on the 18th
    // that day's 12:30 is still ahead, so it is the next one and is not skipped.
    EXPECT_EQ(service.Scheduled()[0].fireTime, Clock::ToTicks(2026, 3, 18, 12, 30, 0));
}

TEST_F(LocalNotificationsTest, WithoutANotificationServerTheReminderIsLogged) {
    LocalNotifications service;  // memory only
    auto popup = std::make_shared<FakePopup>();
    popup->server = false;
    service.SetPopup(popup);
    service.RegisterChannel({"HotTime2", "HotTime2", ""});
    auto once = Daily("HotTime2", Clock::ToTicks(2026, 3, 14, 18, 30, 0));
    // Zero means no repeat, so the reminder is removed on firing where a daily one would be moved
    // on.
    once.repeatSeconds = 0;
    service.Send(once);
    engine::LogCapture log;
    // Counts as delivered although the popup refused it: the log line takes the popup's place and
    // the reminder is not kept for another try.
    EXPECT_EQ(service.DeliverDue(Clock::ToTicks(2026, 3, 14, 18, 31, 0)), 1);
    EXPECT_EQ(log.Count("notification [HotTime2] Quillaby: Time to play"), 1u);
    EXPECT_TRUE(service.Scheduled().empty());  // a single firing is gone once fired
}

TEST_F(LocalNotificationsTest, WhatFellDueWhileClosedIsPassedOverAtTheNextStart) {
    {
        LocalNotifications service(dir.Path());
        service.RegisterChannel({"HotTime", "HotTime", ""});
        // Already four days past on the manual clock when it is sent, and still accepted. This
        // puts an overdue entry in the file for the next service to find.
        service.Send(Daily("HotTime", Clock::ToTicks(2026, 3, 10, 12, 30, 0)));
    }
    LocalNotifications again(dir.Path());  // the clock says 14 March, 10:00
    auto popup = std::make_shared<FakePopup>();
    again.SetPopup(popup);
    EXPECT_EQ(again.DeliverDue(), 0);
    EXPECT_TRUE(popup->shown.empty());
    ASSERT_EQ(again.Scheduled().size(), 1u);
    // Moved on in whole days from 10 March to the first 12:30 still ahead. At 10:00 on the 14th
    // that is the same day, so today's reminder is not lost.
    EXPECT_EQ(LocalNotifications::IsoLocal(again.Scheduled()[0].fireTime), "2026-03-14T12:30:00");
}

TEST_F(LocalNotificationsTest, ChannelRulesAndCancels) {
    LocalNotifications service(dir.Path());
    auto popup = std::make_shared<FakePopup>();
    service.SetPopup(popup);
    // the device drops a notification for a channel that does not exist
    EXPECT_FALSE(service.Send(Daily("HotTime", Clock::ToTicks(2026, 3, 14, 12, 30, 0))));
    service.RegisterChannel({"HotTime", "HotTime", "old"});
    // Registering a known id again replaces its description and keeps its place, so there are two
    // channels below and not three.
    service.RegisterChannel({"HotTime", "HotTime", "It's Hot Time"});
    service.RegisterChannel({"HotTime2", "HotTime2", "It's Hot Time"});
    ASSERT_EQ(service.Channels().size(), 2u);
    EXPECT_EQ(service.Channels()[0].description, "It's Hot Time");
    service.Send(Daily("HotTime", Clock::ToTicks(2026, 3, 14, 12, 30, 0)));
    service.Send(Daily("HotTime2", Clock::ToTicks(2026, 3, 14, 18, 30, 0)));
    // deleting a channel takes its notifications with it
    service.DeleteChannel("HotTime");
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].channel, "HotTime2");
    // Cancelling clears the reminders but leaves the channels, in memory and in the file alike.
    service.CancelAllScheduled();
    service.CancelAllDisplayed();
    EXPECT_TRUE(service.Scheduled().empty());
    // Exactly one: deleting a channel and cancelling the schedule leave shown popups alone, and
    // only CancelAllDisplayed closes them.
    EXPECT_EQ(popup->closes, 1);
    EXPECT_EQ(FileJson()["scheduled"], nlohmann::json::array());
    EXPECT_EQ(FileJson()["channels"], nlohmann::json::array({"HotTime2"}));
}

TEST_F(LocalNotificationsTest, DamagedOrOddFilesReadAsWhatCanBeUsed) {
    // Cut off in the middle of the JSON: nothing is taken from it, not even the channel name that
    // can still be made out.
    dir.Write("notifications.json", "{\"channels\": [\"HotTime\"");
    {
        engine::LogCapture log;
        LocalNotifications service(dir.Path());
        EXPECT_TRUE(service.Channels().empty());
        EXPECT_TRUE(log.Contains("notifications.json damaged"));
    }
    // This text parses, so each entry is judged by itself. The channel 7 is no string, hour 25
    // does not exist and the second time has a space in place of the T; these are dropped and the
    // last reminder stays.
    dir.Write("notifications.json",
              R"({"channels":["HotTime",7],"scheduled":[
                   {"channel":"HotTime","title":"a","text":"b","fireTime":"2026-03-14T25:00:00","repeat":86400},
                   {"channel":"HotTime","title":"a","text":"b","fireTime":"2026-03-14 12:30:00","repeat":86400},
                   {"channel":"HotTime","title":"a","text":"b","fireTime":"2026-03-14T12:30:00","repeat":86400}]})");
    LocalNotifications service(dir.Path());
    EXPECT_EQ(service.ChannelIds(), std::vector<std::string>{"HotTime"});
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].fireTime, Clock::ToTicks(2026, 3, 14, 12, 30, 0));
}

}  // namespace
