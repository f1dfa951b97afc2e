/*
 * Drives sign-in, cloud saves, the weekly ranking and the progress rules through the running game
 * scene, and checks what reaches the player, the stored keys and the cloud file. Most tests take
 * the same path: a call on GPGS_Manager or GameManager starts a request, the fixture's own game
 * service answers after a delay, and Settle runs the frames in between. Results are read from the
 * recorded notices and screens and from the game data, which lives both in memory and in the
 * store, so the two are often checked side by side. Faults are switched on through the service's
 * options, which stay in force until a test sets them back.
 */
#include "services/gameservices/GPGS_Manager.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "platform/GameService.h"
#include "platform/LocalNotifications.h"
#include "tests/core/TempFolder.h"
#include "tests/game/GameTest.h"

namespace {

// The game scene past its start-up, with a game service of the test's own whose cloud is a
// temporary folder; the screens the client reaches are recorded.
class GPGS_ManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LocalNotifications::SetService(nullptr);
        // Stored before Boot, so the scene starts up with the key already in place; the test that
        // boots a second install does the same.
        Keys::GamePalyFirst.Set(false);
        NewService();
        Boot();
    }
    void TearDown() override {
        // The static instance is cleared so that this test's service, with the temporary folders
        // it works in, is not found by the next test.
        GameService::SetInstance(nullptr);
        GameTest::TearDown();
    }
    // The delay makes an answer arrive some frames after its request, so the tests pass through
    // the waiting state as well. The service's own folder and the cloud folder are separate, which
    // lets a second install share the cloud and nothing else.
    void NewService() {
        GameService::Options o;
        o.delay = 0.2;
        o.cloudFolder = cloud.Path();
        service = std::make_shared<GameService>(dir.Path(), o);
        GameService::SetInstance(service);
    }
    // Loads the scene and points the fixture at its managers. It can run again after an engine
    // reset: gm and gpgs are then fetched anew and the hooks are set on the new manager.
    void Boot() {
        LoadGame();
        gm = GameManager::Instance;
        ASSERT_TRUE(StepUntil([&] { return gm->startupDone(); }, 200));
        gpgs = GPGS_Manager::Instance;
        ASSERT_TRUE(gpgs);
        // On a second Boot these still hold what the first scene recorded.
        notices.clear();
        screens.clear();
        gpgs->hooks.showNotice = [this](const std::string& t) { notices.push_back(t); };
        gpgs->hooks.showServiceScreen = [this](bool ach) { screens.push_back(ach ? "achievements" : "leaderboards"); };
        gpgs->hooks.showRank = [this] { screens.push_back("ranking"); };
        // The member is read at the moment of the call, so a test pretends that a popup is open
        // just by assigning popupIndex.
        gpgs->hooks.popupIndex = [this] { return popupIndex; };
        gpgs->hooks.destroyAllBanners = [this] { ++bannersDestroyed; };
    }
    void Settle(int frames = 60) { Step(frames); }
    void SignIn() {
        gpgs->LoginGPGS();
        Settle();
        ASSERT_TRUE(gpgs->bLogin);
    }
    std::string Text(int row) { return TableDataManager::Instance()->GetLocalizeText(row); }
    // Reads the cloud copy with its keys in file order, which a plain nlohmann::json would sort. A
    // missing file gives a null value.
    nlohmann::ordered_json CloudJson() {
        auto bytes = engine::FileIO::ReadAll(cloud / "rf_sd.bin");
        return bytes ? nlohmann::ordered_json::parse(*bytes) : nlohmann::ordered_json();
    }

    TempFolder dir, cloud;
    std::shared_ptr<GameService> service;
    GameManager* gm = nullptr;
    GPGS_Manager* gpgs = nullptr;
    std::vector<std::string> notices, screens;
    int popupIndex = 0;
    int bannersDestroyed = 0;
};

// Three of the actions leave a mark on GameManager before signing in. Save and load go straight to
// OpenSavedGame while signed out, and that call has to bring about the sign-in itself. The
// successful save comes before the load rows, so a cloud copy exists when they run.
TEST_F(GPGS_ManagerTest, ASignInResumesTheActionThatAskedForIt) {
    enum Action { Achievements, Leaderboards, Ranking, Save, Load };
    const struct {
        Action action;
        bool ok;
        std::vector<std::string> screens;
        size_t notices;
    } cases[] = {
        {Achievements, true, {"achievements"}, 0}, {Achievements, false, {}, 0},
        {Leaderboards, true, {"leaderboards"}, 0}, {Leaderboards, false, {}, 0},
        {Ranking, true, {"ranking"}, 0},           {Ranking, false, {}, 0},
        {Save, true, {}, 1},                       {Save, false, {}, 0},
        {Load, true, {}, 1},                       {Load, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + (c.ok ? " ok" : " fails"));
        // The cases share one scene, so each has to start signed out, whatever the one before it
        // left.
        service->SignOut();
        service->options.failSignIn = !c.ok;
        screens.clear();
        notices.clear();
        switch (c.action) {
            case Achievements: gm->m_Achivementloginchk = true; break;
            case Leaderboards: gm->m_LeadBoardloginchk = true; break;
            case Ranking: gm->RankingLoginCheck = true; break;
            default: break;
        }
        if (c.action == Save || c.action == Load)
            gpgs->OpenSavedGame("rf_sd", c.action == Save ? GPGS_Manager::SaveGameType::Save : GPGS_Manager::SaveGameType::Load,
                                true, LoadingType::Circle);
        else
            gpgs->LoginGPGS();
        Settle();
        EXPECT_EQ(gpgs->bLogin, c.ok);
        EXPECT_EQ(screens, c.screens);
        EXPECT_EQ(notices.size(), c.notices);
        // A failure must lower the marks just as a success does: one left up would open its screen
        // at the next sign-in, which the block below tries out.
        EXPECT_FALSE(gm->m_Achivementloginchk || gm->m_LeadBoardloginchk || gm->RankingLoginCheck);
        EXPECT_EQ(gpgs->m_SaveGameChk, GPGS_Manager::SaveGameType::None);
        if (!c.ok) {
            // a later sign-in of its own opens nothing left over
            service->options.failSignIn = false;
            gpgs->LoginGPGS();
            Settle();
            EXPECT_TRUE(screens.empty());
            EXPECT_TRUE(notices.empty());
        }
    }
    // The last case fails, but the sign-in after it succeeds, so the stored key ends up true.
    EXPECT_TRUE(Keys::Login.Get());
}

TEST_F(GPGS_ManagerTest, CloudRoundTripKeepsEveryFieldInItsOrder) {
    SignIn();
    Keys::MyGold.Set(1234);
    Keys::MyStar.Set(9);
    Keys::BANKCOIN.Set(77);
    // Stages 1 to 3 get 1, 2 and 3 stars. The cloud text holds one digit for each stage, so it has
    // to begin with "123".
    for (int s = 1; s <= 3; ++s) {
        SSD r;
        r.BestStartCnt = s;
        Keys::SSD(s).Set(GameData::SSDToJson(r));
    }
    gpgs->OpenSavedGame("rf_sd", GPGS_Manager::SaveGameType::Save, true, LoadingType::Circle);
    Settle();
    // Fatal, because the rest of the test reads the file that this save should have written.
    ASSERT_EQ(notices, std::vector<std::string>{Text(192)});
    auto j = CloudJson();
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    const std::vector<std::string> expected = {
        "BestStartData", "MyGold", "MyStar", "usedStar", "UnlockedStoryIndex", "GainedStarPerWeek", "MyTruckGrade",
        "TruckIndex", "TruckGrade", "GamePlayFirst", "MyItemCnt", "LoginChk", "HotTimeDay", "HotTimeHour1",
        "HotTimeHour2", "HotTimeHour3", "AdsFreeDisplayCnt", "AdsFreeChk", "RateRecodeChk", "RateStageIndex",
        "BeforeSuperSale", "NowMissionLevel", "TruckTutorialChk", "NowClearStageIndex", "NowMyBestTruckIndex",
        "NowMyStarIndex", "NowComboIndex", "NowClearPointIndex", "MyBestScore", "Bg_Snd", "Effect_Snd",
        "Notification", "CurrentPart", "CurrentStage", "FreeRewardnowindex", "Packageitem1buychk",
        "Packageitem2buychk", "Packageitem3buychk", "Packageitem4buychk", "sharechk", "CashItemCover",
        "lastAttendTime", "attendDayIndex", "bankCoin", "giftBoxLevel", "limitedCoinBuyCheck"};
    // Comparing the whole list catches a key that is missing, added or moved. A new saved field
    // therefore needs its place in the list above.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(j["MyGold"], 1234);
    EXPECT_EQ(j["BestStartData"].get<std::string>().substr(0, 3), "123");
    EXPECT_EQ(j["TruckIndex"], nlohmann::ordered_json::array());  // no truck record: an empty one

    // the local data changes; loading brings the cloud's back, into memory and the store
    Keys::MyGold.Set(5);
    // Memory and store are both changed, so a load that refreshed just one of them would leave a 5
    // behind and fail.
    gm->m_GameData.MyGold = 5;
    notices.clear();
    gpgs->OpenSavedGame("rf_sd", GPGS_Manager::SaveGameType::Load, true, LoadingType::Circle);
    Settle();
    EXPECT_EQ(notices, std::vector<std::string>{Text(195)});
    EXPECT_EQ(gm->m_GameData.MyGold, 1234);
    EXPECT_EQ(Keys::MyGold.Get(), 1234);
    // Not changed since the save, so this shows that loading keeps the value instead of resetting
    // it.
    EXPECT_EQ(Keys::BANKCOIN.Get(), 77);
    // The ads-free mark was not set in this save, so loading it gives no reason to take banners
    // down.
    EXPECT_EQ(bannersDestroyed, 0);
}

TEST_F(GPGS_ManagerTest, ASaveOnOneInstallLoadsIntoAnother) {
    SignIn();
    Keys::MyGold.Set(4321);
    gpgs->OpenSavedGame("rf_sd", GPGS_Manager::SaveGameType::Save, true, LoadingType::Circle);
    Settle();
    // another install: a fresh save folder and store, its cloud folder set to the same place
    engine::App::ResetEngine();
    GameScenes::RegisterAll();
    // The empty store is what makes this another install: the gold saved above can now come from
    // the cloud folder alone.
    prefs = std::make_shared<engine::MemoryPrefsStore>();
    engine::PlayerPrefs::SetStore(prefs);
    Keys::GamePlayAgreement.Set(true);
    Keys::GamePalyFirst.Set(false);
    TempFolder otherDir;
    GameService::Options o;
    o.delay = 0.2;
    o.cloudFolder = cloud.Path();
    service = std::make_shared<GameService>(otherDir.Path(), o);
    GameService::SetInstance(service);
    Boot();
    // Checked before the load, to show that the 4321 seen afterwards did not survive from the
    // first install.
    EXPECT_EQ(gm->m_GameData.MyGold, 0);
    gpgs->OpenSavedGame("rf_sd", GPGS_Manager::SaveGameType::Load, true, LoadingType::Circle);
    Settle();
    EXPECT_EQ(gm->m_GameData.MyGold, 4321);
    EXPECT_EQ(Keys::MyGold.Get(), 4321);
}

TEST_F(GPGS_ManagerTest, EveryFailedCloudStepShowsItsCodeAndLeavesTheDataAlone) {
    SignIn();
    Keys::MyGold.Set(50);
    gpgs->OpenSavedGame("rf_sd", GPGS_Manager::SaveGameType::Save, true, LoadingType::Circle);
    Settle();
    // Several cases overwrite the cloud file, so the good copy is kept here and written back after
    // each case.
    const std::string good = *engine::FileIO::ReadAll(cloud / "rf_sd.bin");
    const struct {
        const char* what;
        GPGS_Manager::SaveGameType type;
        std::function<void(GameService::Options&)> fault;
        std::string cloudText;  // "" keeps the good copy
        // The first three digits are the text row and the rest is the code shown behind it. The
        // two literals join into one, so "193" "1011" expects the text of row 193 followed by
        // 1011.
        std::string notice;
    } cases[] = {
        {"open to save", GPGS_Manager::SaveGameType::Save, [](auto& o) { o.failOpenSave = true; }, "", "193" "1011"},
        {"commit", GPGS_Manager::SaveGameType::Save, [](auto& o) { o.failCommit = true; }, "", "193" "1012"},
        {"open to read", GPGS_Manager::SaveGameType::Load, [](auto& o) { o.failOpenRead = true; }, "", "196" "1021"},
        {"read", GPGS_Manager::SaveGameType::Load, [](auto& o) { o.failRead = true; }, "", "196" "1022"},
        {"no bytes", GPGS_Manager::SaveGameType::Load, [](auto&) {}, "-", "196" "1022"},
        {"not JSON", GPGS_Manager::SaveGameType::Load, [](auto&) {}, "{\"MyGold\":", "196" "1022"},
        {"star digit 7", GPGS_Manager::SaveGameType::Load, [](auto&) {}, R"({"BestStartData":"127","MyGold":9})",
         "196" "1022"},
        {"more stages than the world", GPGS_Manager::SaveGameType::Load, [](auto&) {},
         "{\"BestStartData\":\"" + std::string(301, '1') + "\"}", "196" "1022"},
        {"negative coins", GPGS_Manager::SaveGameType::Load, [](auto&) {}, R"({"MyGold":-5})", "196" "1022"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The options are copied before the fault goes in and restored at the end of the round;
        // otherwise a failure switched on for one case would also spoil the ones after it.
        GameService::Options o = service->options;
        c.fault(service->options);
        // A dash stands for a file that exists but is empty, because an empty cloudText already
        // means that the good copy stays.
        if (c.cloudText == "-") engine::FileIO::WriteAtomic(cloud / "rf_sd.bin", "");
        else if (!c.cloudText.empty()) engine::FileIO::WriteAtomic(cloud / "rf_sd.bin", c.cloudText);
        gm->m_GameData.MyGold = 50;
        notices.clear();
        gpgs->OpenSavedGame("rf_sd", c.type, true, LoadingType::Circle);
        Settle();
        std::string row = c.notice.substr(0, 3);
        EXPECT_EQ(notices, std::vector<std::string>{Text(std::stoi(row)) + c.notice.substr(3)});
        // A bad file is refused as a whole. In the "star digit 7" case the gold of 9 is valid by
        // itself, yet it must not be taken over, and the 50 stays.
        EXPECT_EQ(gm->m_GameData.MyGold, 50);
        EXPECT_EQ(Keys::MyGold.Get(), 50);
        // The loading circle must be gone after a failure too. Having no Loading instance at all
        // also passes.
        EXPECT_FALSE(Loading::Instance && Loading::Instance->m_isShow);
        service->options = o;
        engine::FileIO::WriteAtomic(cloud / "rf_sd.bin", good);
    }
}

TEST_F(GPGS_ManagerTest, TheSaveNoticeIsNotShownOverTheShopOrTheOffers) {
    SignIn();
    // Index 1 is the counter-check: the same save does show its notice there, so the silence at 2,
    // 35 and 7 comes from the popup index.
    for (int index : {2, 35, 7, 1}) {
        popupIndex = index;
        notices.clear();
        gpgs->OpenSavedGame("rf_sd", GPGS_Manager::SaveGameType::Save, true, LoadingType::Circle);
        Settle();
        EXPECT_EQ(notices.size(), index == 1 ? 1u : 0u) << index;
    }
}

TEST_F(GPGS_ManagerTest, TheResultNoticeWaitsForTheRequestNoticeToClose) {
    SignIn();
    bool busy = true;
    gpgs->hooks.noticeBusy = [&] { return busy; };
    gpgs->OpenSavedGame("rf_sd", GPGS_Manager::SaveGameType::Save, true, LoadingType::Circle);
    // Long enough for the save to finish, so what holds the notice back is the busy hook and not
    // the service's delay.
    Settle();
    EXPECT_TRUE(notices.empty());  // the asking notice is still closing
    busy = false;
    Step(2);
    // The notice was kept while the other one was closing, not dropped, and it appears exactly
    // once.
    EXPECT_EQ(notices, std::vector<std::string>{Text(192)});
}

TEST_F(GPGS_ManagerTest, WeeklyRankingRows) {
    SignIn();
    service->options.fakePlayers = 5;
    // Type 1 goes to the weekly board. With a score of 60 there the local player is ranked as
    // well, so five made-up players and this one give at most six rows.
    gm->GPGS_LeaderBoardUpdate(1, 60);
    Settle();
    bool done = false;
    // Runs one ranking load to its end, or gives false after 1200 frames. The coroutine takes its
    // pointers as parameters, which are copied into its frame; captures would be gone with the
    // temporary lambda while the coroutine is still waiting.
    auto run = [&] {
        done = false;
        gpgs->StartCoroutine([](GPGS_Manager* g, bool* d) -> engine::Routine {
            co_await g->LoadLeaderBoardData();
            *d = true;
        }(gpgs, &done));
        return StepUntil([&] { return done; }, 1200);
    };
    ASSERT_TRUE(run());
    // fewer players than rows: as many rows as there are, ranked, with names
    ASSERT_GE(gpgs->userRankDatas.size(), 2u);
    EXPECT_LE(gpgs->userRankDatas.size(), 6u);
    for (size_t i = 0; i < gpgs->userRankDatas.size(); ++i) {
        EXPECT_EQ(gpgs->userRankDatas[i].UserRank, (int)i + 1);
        EXPECT_FALSE(gpgs->userRankDatas[i].UserName.empty());
    }
    ASSERT_TRUE(gpgs->localUserRankData);
    EXPECT_EQ(gpgs->localUserRankData->UserScore, 60);
    EXPECT_EQ(gpgs->localUserRankData->UserName, "You");
    // A copy, since the next load works on the same vector.
    auto first = gpgs->userRankDatas;

    // an invalid second load keeps the rows of the first
    service->options.invalidScores = true;
    ASSERT_TRUE(run());
    ASSERT_EQ(gpgs->userRankDatas.size(), first.size());
    EXPECT_EQ(gpgs->userRankDatas[0].UserID, first[0].UserID);

    // profiles that never arrive: the load ends on its own, the rows without names
    service->options.invalidScores = false;
    service->options.profilesNeverAnswer = true;
    int64_t before = engine::Time::frameCount;
    ASSERT_TRUE(run());
    // The limit of 480 frames is well below the 1200 that run() allows, so the load has to give up
    // waiting by itself.
    EXPECT_LT(engine::Time::frameCount - before, 60 * 8);
    // Missing profiles cost the rows just their names; the ranks come from the scores and are
    // still filled in.
    for (auto& row : gpgs->userRankDatas) {
        EXPECT_TRUE(row.UserName.empty());
        EXPECT_GT(row.UserRank, 0);
    }
}

// The progress rules of the achievements and boards, on a milestone table of the test's own.
TEST_F(GPGS_ManagerTest, AchievementAndLeaderboardRules) {
    auto& rows = TableDataManager::Instance()->m_achivement;
    // In each row the third value is the series and the last one the threshold. With two
    // milestones reached, series 0 waits for row three, so 49 reports nothing and 50 reports
    // ach_stages_3.
    rows = {{1, 0, 0, 10}, {2, 0, 0, 30}, {3, 0, 0, 50}, {4, 0, 0, 100}, {5, 0, 2, 5}};
    std::vector<std::pair<std::string, float>> progress;
    std::vector<std::pair<std::string, int64_t>> scores;
    gm->hooks.reportProgress = [&](const std::string& id, float p) { progress.push_back({id, p}); };
    gm->hooks.reportScore = [&](const std::string& b, int64_t v) { scores.push_back({b, v}); };

    // signed out: nothing at all
    gm->m_GameData.LoginChk = false;
    gm->GPGS_AchivenmentCompare(0, 500);
    gm->GPGS_LeaderBoardUpdate(0, 500);
    EXPECT_TRUE(progress.empty() && scores.empty());
    EXPECT_EQ(Keys::GPGSclearstageindex.Get(), 0);

    gm->m_GameData.LoginChk = true;
    gm->m_GameData.NowClearStageIndex = 2;
    // Progress is held in memory and in the store; both start at 2 because both are checked after
    // each case.
    Keys::GPGSclearstageindex.Set(2);
    const struct {
        int type, value;
        std::vector<std::pair<std::string, float>> reported;
        int progressAfter;
    } cases[] = {
        {0, 49, {}, 2},
        {0, 50, {{"ach_stages_3", 100.f}}, 3},
        {0, 1000, {{"ach_stages_4", 100.f}}, 4},  // past two milestones: one at a time
        {0, 1000, {}, 4},                         // the table has no more
        {1, 1000, {}, 4},                         // the truck series is never due
    };
    // The cases build on one another and their order matters: progress is not reset between them,
    // so it runs from 2 to 3 to 4 and then stays.
    for (const auto& c : cases) {
        progress.clear();
        gm->GPGS_AchivenmentCompare(c.type, c.value);
        EXPECT_EQ(progress, c.reported) << c.value;
        EXPECT_EQ(gm->m_GameData.NowClearStageIndex, c.progressAfter) << c.value;
        EXPECT_EQ(Keys::GPGSclearstageindex.Get(), c.progressAfter) << c.value;
    }
    // past the configured identifiers the report goes out with none, and the count still grows
    gm->m_GameData.NowClearStageIndex = 7;
    progress.clear();
    // Called directly, this takes no value to compare with a threshold: it reports the next step
    // and raises the count from 7 to 8.
    gm->GPGS_AchivementUpdate(0);
    EXPECT_EQ(progress, (std::vector<std::pair<std::string, float>>{{"", 100.f}}));
    EXPECT_EQ(gm->m_GameData.NowClearStageIndex, 8);

    // Each type sends its own number, 40 to 43, so a score on the wrong board would show. Type 2
    // has no board, which is why 42 is absent from the list.
    for (int type : {0, 1, 2, 3}) gm->GPGS_LeaderBoardUpdate(type, 40 + type);
    EXPECT_EQ(scores, (std::vector<std::pair<std::string, int64_t>>{
                          {"board_best_score", 40}, {"board_weekly_stars", 41}, {"board_total_stars", 43}}));
    // Type 0 also becomes the player's best score, in memory and in the store.
    EXPECT_EQ(gm->m_GameData.MyBestScore, 40);
    EXPECT_EQ(Keys::GPGSmybestscore.Get(), 40);
}

}  // namespace
