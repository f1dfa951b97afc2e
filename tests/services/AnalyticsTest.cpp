// The analytics catalogue: every event method's name, parameter and value as the reports
// read them, the screen views that stop after the first orderly quit, the JSON Lines file,
// and the push registration's log lines.
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/PrefKeys.h"
#include "engine/Log.h"
#include "platform/AnalyticsSdk.h"
#include "platform/JsonLinesFile.h"
#include "platform/PushMessagingSdk.h"
#include "platform/SaveFolder.h"
#include "services/analytics/FirebaseManager.h"
#include "tests/game/GameTest.h"

namespace {

// Boots the game scene for each test and keeps the records that the analytics layer hands to its
// recorder, so a test calls a FirebaseManager method and then looks at the newest record.
class AnalyticsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The recorder goes in before the game loads and holds this, so TearDown has to take it
        // out again before the events vector is destroyed.
        AnalyticsSdk::SetRecorder([this](const AnalyticsSdk::Record& r) { events.push_back(r); });
        LoadGame();
        Step();
        fm = FirebaseManager::Instance;
        ASSERT_TRUE(fm);
        // Whatever start-up sent is dropped here, so that a test can count its own events from
        // zero.
        events.clear();
    }
    void TearDown() override {
        // The recorder, the dependency status and the save folder are static and outlive the
        // fixture; each is put back so that a test which changed one does not affect the next.
        AnalyticsSdk::SetRecorder(nullptr);
        AnalyticsSdk::SetDependencyStatus("Available");
        SaveFolder::Set("");
        GameTest::TearDown();
    }
    // Renders the newest record as name, parameter and value. Text comes out in quotes and numbers
    // bare, so a 3 sent as text cannot pass for the number 3. An empty list gives a marker, since
    // back() needs at least one element.
    std::string Last() {
        if (events.empty()) return "<none>";
        const auto& e = events.back();
        std::string v = std::holds_alternative<int64_t>(e.value) ? std::to_string(std::get<int64_t>(e.value))
                                                                 : "\"" + std::get<std::string>(e.value) + "\"";
        return e.name + " | " + e.parameter + " | " + v;
    }

    FirebaseManager* fm = nullptr;
    std::vector<AnalyticsSdk::Record> events;
};

// The stage number is padded to five digits, so 7 reads Stage_00007 while 10003 is kept whole. The
// clear and fail values are a percentage of the third argument, cut to a whole number: 2 of 3
// gives 66, 1 of 3 gives 33, and a third argument of 0 gives 0.
TEST_F(AnalyticsTest, EveryEventMethodBuildsItsNameParameterAndValue) {
    struct Case {
        std::function<void(FirebaseManager&)> call;
        const char* sent;
    } cases[] = {
        {[](auto& f) { f.LogEvent_Play(7, 1); }, "Stage_00007 | PlayCount_1 | 1"},
        {[](auto& f) { f.LogEvent_Play(7, 5); }, "Stage_00007 | PlayCount_5 | 2"},
        {[](auto& f) { f.LogEvent_Clear(123, 2, 3); }, "Stage_00123 | ClearCount_2 | 66"},
        {[](auto& f) { f.LogEvent_Clear(123, 3, 3); }, "Stage_00123 | ClearCount_3 | 100"},
        {[](auto& f) { f.LogEvent_Clear(123, 0, 0); }, "Stage_00123 | ClearCount_0 | 0"},
        {[](auto& f) { f.LogEvent_Fail(9999, 1, 3); }, "Stage_09999 | FailCount_1 | 33"},
        {[](auto& f) { f.LogEvent_Fail(2, 4, 0); }, "Stage_00002 | FailCount_4 | 0"},
        {[](auto& f) { f.LogEvent_Continue(10003, 2); }, "Stage_10003 | CountineCount | 2"},
        {[](auto& f) { f.LogEvent_Score(1, 12345); }, "Stage_00001 | StageScore | 12345"},
        {[](auto& f) { f.LogEvent_Star(1, 3); }, "Stage_00001 | StarCount | 3"},
        {[](auto& f) { f.LogEvent_PlayTime(1, 4000000000LL); }, "Stage_00001 | PlayTime | 4000000000"},
        {[](auto& f) { f.LogEvent_RemainMove(1, 4); }, "Stage_00001 | MoveRemain | 4"},
        {[](auto& f) { f.LogEvent_CashItem_H(1, 1); }, "Stage_00001 | CashItem_H | 1"},
        {[](auto& f) { f.LogEvent_CashItem_B(1, 2); }, "Stage_00001 | CashItem_B | 2"},
        {[](auto& f) { f.LogEvent_CashItem_L(1, 3); }, "Stage_00001 | CashItem_L | 3"},
        {[](auto& f) { f.LogEvent_AdLocation(0, "Shop_Validate"); }, "Stage_00000 | ADLocation_Shop_Validate | 1"},
        {[](auto& f) { f.LogEvent_UseGold(21, "Continu", 900); }, "Stage_00021 | UseGold_Continu : 900 | 900"},
        {[](auto& f) { f.LogEvent_GDPR(1, "DEU"); }, "Stage_00001 | GDPR_Click_DEU | 1"},
        {[](auto& f) { f.LogEvent("Info", "ignored", "LoadingTime", 5); }, "Info | LoadingTime | 5"},
        {[](auto& f) { f.LogScreen("ThreeMatch Screen ", 12); }, "screen_view | screen_name | \"Stage_00012\""},
    };
    for (const Case& c : cases) {
        c.call(*fm);
        EXPECT_EQ(Last(), c.sent);
    }
    // Last() sees just the newest record; the total shows that no call sent a second one along
    // with it.
    EXPECT_EQ(events.size(), std::size(cases));
}

TEST_F(AnalyticsTest, TheStageControllersEventsAreSentByName) {
    EXPECT_TRUE(fm->LogByName("LogEvent_Clear", {5, 2, 3}));
    EXPECT_EQ(Last(), "Stage_00005 | ClearCount_2 | 66");
    EXPECT_TRUE(fm->LogByName("LogEvent_CashItem_B", {5, 1}));
    EXPECT_EQ(Last(), "Stage_00005 | CashItem_B | 1");
    // Counted before the two refused calls, to show that a false result also means nothing was
    // sent.
    size_t n = events.size();
    EXPECT_FALSE(fm->LogByName("LogEvent_Clear", {5, 2}));  // too few values
    EXPECT_FALSE(fm->LogByName("LogEvent_Nothing", {5, 2}));
    EXPECT_EQ(events.size(), n);
}

// views without a stage are sent during the runs up to the first that ends with a quit
TEST_F(AnalyticsTest, MapViewsStopAfterTheFirstOrderlyQuitStageViewsGoOn) {
    // A stage of -1 stands for no stage, and the view then carries an empty text.
    fm->LogScreen("WorldMap Screen", -1);
    EXPECT_EQ(Last(), "screen_view | screen_name | \"\"");
    app.Quit();
    // The quit leaves this mark in the preferences, which the run built below goes on using.
    EXPECT_EQ(Keys::LogScreen.Get(), 1);

    // the next run over the same store
    engine::App::ResetEngine();
    engine::App next;
    engine::Input::Attach(next);
    GameScenes::RegisterAll();
    engine::SceneManager::LoadSceneNow(GameScenes::kGame);
    next.RunFrames(1);
    // fm was taken from the first run, so from here on the manager is reached through Instance.
    ASSERT_TRUE(FirebaseManager::Instance);
    events.clear();
    FirebaseManager::Instance->LogScreen("WorldMap Screen", -1);
    EXPECT_TRUE(events.empty());
    FirebaseManager::Instance->LogScreen("ThreeMatch Screen ", 12);
    EXPECT_EQ(Last(), "screen_view | screen_name | \"Stage_00012\"");
}

TEST_F(AnalyticsTest, EventsGoToAJsonLinesFileThatTheNextRunMovesAside) {
    // The process id keeps test processes running side by side out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("quillaby-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SaveFolder::Set(dir.string());
    // A fixed clock lets the time in the file be compared down to the millisecond.
    clock->SetLocal(2026, 3, 14, 10, 0, 0);
    fm->LogEvent_Star(7, 3);
    fm->LogScreen("CarPort Screen", -1);
    // The file is read while the manager is still running, so both lines must already have been
    // written out.
    std::ifstream in(dir / "analytics.jsonl");
    std::string a, b;
    ASSERT_TRUE(std::getline(in, a));
    ASSERT_TRUE(std::getline(in, b));
    auto first = nlohmann::json::parse(a), second = nlohmann::json::parse(b);
    EXPECT_EQ(first["time"], "2026-03-14T10:00:00.000Z");
    EXPECT_EQ(first["name"], "Stage_00007");
    EXPECT_EQ(first["parameter"], "StarCount");
    EXPECT_EQ(first["value"], 3);
    EXPECT_EQ(second["name"], "screen_view");
    EXPECT_EQ(second["value"], "");
    // Checked on the raw line, because nlohmann::json sorts its keys when parsing and would hide
    // the written order. Position 1 is right behind the opening brace.
    EXPECT_EQ(a.find("\"time\""), 1u) << "the time leads each line";

    // A second writer on the same name stands in for a new run: once it has appended, the earlier
    // lines sit in the .1 file and the plain name holds its single line.
    JsonLinesFile again("analytics.jsonl");  // what the next run writes with
    again.Append({{"name", "x"}});
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl.1"));
    std::ifstream now(dir / "analytics.jsonl");
    std::string only, none;
    ASSERT_TRUE(std::getline(now, only));
    EXPECT_FALSE(std::getline(now, none));
    std::filesystem::remove_all(dir);
}

TEST_F(AnalyticsTest, PushRegistrationLogsItsTokenShortenedAndItsMessages) {
    engine::LogCapture log;
    fm->InitFirebaseMessaging();
    Step(2);
    std::string token = PushMessagingSdk::LocalToken();
    EXPECT_TRUE(log.Contains("Received Registration Token: " + token.substr(0, 8) + "…"));
    EXPECT_FALSE(log.Contains(token)) << "the whole token stays out of the log";
    EXPECT_TRUE(log.Contains("Success Firebase App init"));
    EXPECT_TRUE(fm->app);
    PushMessagingSdk::InjectMessage("quillaby-news");
    Step(2);
    EXPECT_TRUE(log.Contains("Received a new message from: quillaby-news"));

    // The first registration left this true, so it is lowered by hand; the check below then shows
    // that a failed one does not raise it.
    fm->app = false;
    AnalyticsSdk::SetDependencyStatus("UnavailableUpdaterequired");
    fm->InitFirebaseMessaging();
    Step(2);
    EXPECT_FALSE(fm->app);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableUpdaterequired"));
}

}  // namespace
