#include "platform/GameServiceStandIn.h"

#include <map>
#include <memory>

#include "core/TableDataManager.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "platform/GameService.h"
#include "platform/LocalNotifications.h"
#include "platform/PlatformDriver.h"
#include "platform/Settings.h"
#include "services/gameservices/GPGS_Manager.h"
#include "tests/ui/PopupTest.h"
#include "ui/popups/Game_Center.h"

using engine::GameObject;

namespace {

// The game scene over a game service that asks through the stand-in's dialog.
class GameServiceStandInTest : public PopupTest {
protected:
    void SetUp() override {
        GameService::Options o;
        // Answers come 0.2 after a request on the service's clock, so a test has to step frames
        // before it looks for a result.
        o.delay = 0.2;
        o.fakePlayers = 8;
        service = std::make_shared<GameService>("", o);
        GameService::SetInstance(service);
        GameServiceStandIn::Install(*service);
        LocalNotifications::SetService(nullptr);
        PopupTest::SetUp();
        // The popup is found by its place in the list. If entry 10 is no longer Game_Center, the
        // assertion fails here and the test body does not run with a null center.
        center = pm->popup_list[10]->GetComponent<Game_Center>();
        ASSERT_TRUE(center);
    }
    // The scene goes down while the service is still the instance; clearing it first would leave
    // the scene without one during its own teardown. The fixture's shared pointer holds the
    // service a little longer.
    void TearDown() override {
        PopupTest::TearDown();
        GameService::SetInstance(nullptr);
    }
    // Looked up afresh on each call, since a press can close or replace the screen. Null means
    // that none is there.
    GameObject* Screen() {
        auto* t = PlatformDriver::Root()->transform()->Find("GameServiceOverlay/Screen");
        return t ? t->gameObject : nullptr;
    }
    // With no screen up the list is empty, so Shows answers false instead of failing.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        if (auto* s = Screen())
            for (auto* l : s->GetComponentsInChildren<engine::UILabel>()) out.push_back(l->text());
        return out;
    }
    // Matches a whole label, not a part of one. A check on part of a text has to go through Texts
    // itself.
    bool Shows(const std::string& text) {
        for (auto& t : Texts())
            if (t == text) return true;
        return false;
    }
    // Needs an open screen, as the result of Screen() is used directly. A missing button ends only
    // this helper, so the calling test still runs on to its own checks.
    void Press(const std::string& button) {
        auto* t = Screen()->transform()->Find(button);
        ASSERT_TRUE(t) << button;
        Tap(t->gameObject);
    }

    std::shared_ptr<GameService> service;
    Game_Center* center = nullptr;
};

// The achievements the game reports have a name on the service: the catalogue holds every
// configured id, series by series in the table's order, with the table's thresholds.
TEST_F(GameServiceStandInTest, TheCatalogueNamesEveryConfiguredAchievementAndBoard) {
    auto list = GameServiceStandIn::Achievements();
    std::map<std::string, GameServiceStandIn::Achievement> byId;
    for (auto& a : list) byId[a.id] = a;
    const auto& rows = TableDataManager::Instance()->m_achivement;
    // Counts the rows met so far for each type, which pairs the n-th row of a type with the n-th
    // id of its series: the second row of type 2 takes achievementsStars[1].
    std::map<int, int> nth;
    const std::map<int, const char*> series = {{0, "achievementsStagesCleared"}, {2, "achievementsStars"},
                                               {3, "achievementsCombo"}, {4, "achievementsStageScore"}};
    size_t configured = 0;
    for (auto& row : rows) {
        // at() throws for a type without a series, so a new type in the table fails this test
        // until it is added to the map.
        auto ids = Settings::GetStringArray(series.at(row.type));
        int i = nth[row.type]++;
        ASSERT_LT(i, (int)ids.size()) << "table row " << row.index;
        auto it = byId.find(ids[(size_t)i]);
        ASSERT_NE(it, byId.end()) << ids[(size_t)i];
        EXPECT_FALSE(it->second.title.empty());
        EXPECT_EQ(it->second.points, row.point) << it->first;
        std::string v = std::to_string(row.value);
        std::string spaced;  // "10 000" as the description writes it
        for (size_t k = 0; k < v.size(); ++k) {
            // A space goes in where the digits left are a multiple of three, except before the
            // first digit. For 10000, k = 2 leaves three digits and gives "10 000"; 500 stays
            // whole.
            if (k && (v.size() - k) % 3 == 0) spaced += ' ';
            spaced += v[k];
        }
        EXPECT_NE(it->second.description.find(spaced), std::string::npos) << it->first << ": " << it->second.description;
        ++configured;
    }
    // Each row has found its entry by now, so the count is what catches catalogue entries that no
    // row accounts for.
    EXPECT_EQ(list.size(), configured);
    std::vector<std::string> boards;
    for (auto& b : GameServiceStandIn::Leaderboards()) boards.push_back(b.id);
    for (const char* key : {"leaderboardBestScore", "leaderboardWeekly", "leaderboardTotalStars"})
        EXPECT_NE(std::find(boards.begin(), boards.end(), Settings::GetString(key)), boards.end()) << key;
}

// A sign-in asks first: while the dialog is up the game is covered; "Not now" drops the
// pending screen, "Sign in" signs in and opens the screen that was asked for.
TEST_F(GameServiceStandInTest, ASignInAsksAndOpensTheScreenItWasFor) {
    center->ShowAchievements();
    ASSERT_TRUE(StepUntil([] { return GameServiceStandIn::Showing() == GameServiceStandIn::Screen::SignIn; }, 60));
    EXPECT_TRUE(app.covered());
    EXPECT_TRUE(Shows("Player: You"));
    Press("NotNow");
    EXPECT_EQ(GameServiceStandIn::Showing(), GameServiceStandIn::Screen::None);
    EXPECT_FALSE(app.covered());
    EXPECT_FALSE(service->IsAuthenticated());
    EXPECT_FALSE(gm->m_Achivementloginchk);
    // A dropped request must stay dropped: thirty more steps give a late answer time to open
    // something.
    Step(30);
    EXPECT_EQ(GameServiceStandIn::Showing(), GameServiceStandIn::Screen::None);

    center->ShowAchievements();
    ASSERT_TRUE(StepUntil([] { return GameServiceStandIn::Showing() == GameServiceStandIn::Screen::SignIn; }, 60));
    Press("SignIn");
    // No Step stands between the press and these checks, so the sign-in, the game's flag and the
    // achievements screen must all be in place when the press returns.
    EXPECT_TRUE(service->IsAuthenticated());
    EXPECT_TRUE(gm->m_GameData.LoginChk);
    EXPECT_EQ(GameServiceStandIn::Showing(), GameServiceStandIn::Screen::Achievements);
    EXPECT_TRUE(app.covered());
    EXPECT_TRUE(GPGS_Manager::Instance->isShowingGPGSUI);
}

// The screens show what the service holds: the unlocked count and points, the player's row on
// each weekly board; closing one uncovers the game and the return is not taken for a resume.
TEST_F(GameServiceStandInTest, TheScreensShowWhatTheServiceHolds) {
    service->askSignIn = nullptr;  // signed in unasked
    GPGS_Manager::Instance->LoginGPGS();
    Step(30);
    ASSERT_TRUE(service->IsAuthenticated());
    auto list = GameServiceStandIn::Achievements();
    ASSERT_GE(list.size(), 2u);
    service->ReportProgress(list[0].id, 100, nullptr);
    service->ReportProgress(list[1].id, 40, nullptr);  // in progress: still locked
    service->ReportScore(9999, Settings::GetString("leaderboardWeekly"), nullptr);
    Step(30);

    center->ShowAchievements();
    Step();
    ASSERT_EQ(GameServiceStandIn::Showing(), GameServiceStandIn::Screen::Achievements);
    std::string summary = "1 of " + std::to_string(list.size()) + " unlocked";
    bool found = false;
    // Finding the summary at position 0 is a prefix test, as the label may go on after the count.
    // One report of 100 and one of 40 must count as one unlocked.
    for (auto& t : Texts()) found = found || t.rfind(summary, 0) == 0;
    EXPECT_TRUE(found) << summary;
    EXPECT_TRUE(Shows(list[0].title));
    Press("Close");
    EXPECT_EQ(GameServiceStandIn::Showing(), GameServiceStandIn::Screen::None);
    EXPECT_FALSE(app.covered());
    Step(2);
    EXPECT_FALSE(GPGS_Manager::Instance->isShowingGPGSUI);

    center->ShowLeaderboard();
    Step();
    ASSERT_EQ(GameServiceStandIn::Showing(), GameServiceStandIn::Screen::Leaderboards);
    auto standings = service->Standings(Settings::GetString("leaderboardWeekly"));
    ASSERT_FALSE(standings.empty());
    EXPECT_EQ(standings[0].playerId, GameService::kLocalId);  // 9999 beats every made-up score
    // The total is the size of the standings, which include the player's own row as well as the
    // made-up ones.
    EXPECT_TRUE(Shows("You: 9999, rank 1 of " + std::to_string(standings.size())));
    EXPECT_TRUE(Shows("You"));
    Press("Close");
    EXPECT_FALSE(app.covered());
}

}  // namespace
