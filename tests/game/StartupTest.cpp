#include <vector>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/boot/CameraResizer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UISprite.h"
#include "tests/game/GameTest.h"
#include "ui/screens/UI_Main.h"

using engine::SceneManager;
using engine::Time;

TEST_F(GameTest, BootScenesRunIntroThenLogoThenGame) {
    SceneManager::LoadSceneNow(GameScenes::kBoot);
    std::vector<std::pair<std::string, int64_t>> seen{{SceneManager::Active()->name(), 0}};
    for (int i = 0; i < 400; ++i) {
        Step();
        if (SceneManager::Active()->name() != seen.back().first)
            seen.push_back({SceneManager::Active()->name(), Time::frameCount});
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].first, "logo");
    EXPECT_EQ(seen[2].first, "Threematch");
    // more than 2 s of real time in the boot scene (its Start ran on frame 1)
    EXPECT_EQ(seen[1].second, 122);
    // 0.9 s in the logo scene
    EXPECT_NEAR((seen[2].second - seen[1].second) / 60.0, 0.9 + 2 / 60.0, 1.5 / 60.0);
}

TEST_F(GameTest, StartupFillsTheBarInTenStepsThenLeavesTheTitle) {
    Keys::GamePalyFirst.Set(false);  // a returning player
    LoadGame();
    auto* gm = GameManager::Instance;
    auto* title = UI_Main::Instance;
    ASSERT_TRUE(gm && title);
    std::vector<float> fills;
    float last = -1;
    ASSERT_TRUE(StepUntil([&] {
        if (title->Progress_bar && title->Progress_bar->gameObject->activeSelf() &&
            title->Progress_bar->fillAmount != last) {
            last = title->Progress_bar->fillAmount;
            fills.push_back(last);
        }
        return gm->startupDone();
    }, 100));
    EXPECT_EQ(title->m_Process, 10);
    // empty before the first frame, then one tenth per frame, full before the title is left
    ASSERT_EQ(fills.size(), 11u);
    for (size_t i = 0; i < fills.size(); ++i) EXPECT_FLOAT_EQ(fills[i], i / 10.f);
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::WorldMap);
    EXPECT_FALSE(title->Progress_bar->gameObject->activeSelf());
    EXPECT_FALSE(title->gameObject->activeSelf());
    EXPECT_TRUE(gm->m_WorldMap->activeSelf());
    EXPECT_TRUE(gm->m_startCarport);
}

TEST_F(GameTest, FirstLaunchGoesStraightIntoTheFirstStage) {
    LoadGame();
    auto* gm = GameManager::Instance;
    int started = 0, playPos = -1;
    gm->hooks.startGame = [&](int stage) { started = stage; };
    gm->hooks.setNowPlayStage = [&](int i) { playPos = i; };
    std::vector<GAMESTATE> states;
    ASSERT_TRUE(StepUntil([&] {
        if (states.empty() || states.back() != gm->GetGameState()) states.push_back(gm->GetGameState());
        return started != 0;
    }, 100));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(playPos, 0);
    // the map is never shown before the first stage
    EXPECT_EQ(states, (std::vector<GAMESTATE>{GAMESTATE::Main, GAMESTATE::ThreeMatch}));
    EXPECT_FALSE(Keys::GamePalyFirst.Get());
}

namespace {
struct CountingRoot : UI_Base {
    int starts = 0, ends = 0;
    void StartUI() override { ++starts; }
    void EndUI() override { ++ends; }
};
}  // namespace

TEST_F(GameTest, SetGameStateToTheActiveStateCallsNeitherEndNorStart) {
    LoadGame();
    auto* gm = GameManager::Instance;
    auto* a = engine::GameObject::Create("A")->AddComponent<CountingRoot>();
    auto* b = engine::GameObject::Create("B")->AddComponent<CountingRoot>();
    a->m_GameState = GAMESTATE::WorldMap;
    b->m_GameState = GAMESTATE::CarPort;
    gm->m_UIRootInfo = {a, b};
    gm->m_CrruntUI = nullptr;
    gm->SetGameState(GAMESTATE::WorldMap);
    gm->SetGameState(GAMESTATE::WorldMap);
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->ends, 0);
    gm->SetGameState(GAMESTATE::CarPort);
    EXPECT_EQ(a->ends, 1);
    EXPECT_EQ(b->starts, 1);
    EXPECT_FALSE(a->gameObject->activeSelf());
    EXPECT_TRUE(b->gameObject->activeSelf());
}

TEST_F(GameTest, GameStartSetsThePlayPositionOneFrameLater) {
    LoadGame();
    auto* gm = GameManager::Instance;
    int64_t startedAt = -1, posAt = -1;
    int pos = -1;
    gm->hooks.startGame = [&](int) { startedAt = Time::frameCount; };
    gm->hooks.setNowPlayStage = [&](int i) { pos = i; posAt = Time::frameCount; };
    Step();
    int64_t called = Time::frameCount;
    gm->GameStart(7);
    EXPECT_EQ(pos, -1);
    Step();
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(posAt, called + 1);
    EXPECT_EQ(startedAt, called + 1);
}

// MyDataload's decisions: first launch, the sale gate after an opening that did or did not
// start the sale, and removed ads.
TEST_F(GameTest, MyDataloadDecisionTable) {
    struct Case {
        bool first, adsFree, gateOpen, saleBefore;
        bool expectCoolDowns;
        int expectSaleStarts;  // of 40 seeded runs
    };
    const Case cases[] = {
        {true, false, true, false, true, 0},    // the first launch sets the gate 5 days ahead
        {false, false, true, false, true, 40},  // the last opening did not start it: always
        {false, false, true, true, true, -1},   // it did: about half of the time
        {false, false, false, false, true, 0},  // gate closed
        {false, true, false, false, false, 0},  // ads removed: no cool-down
    };
    for (const auto& c : cases) {
        int starts = 0;
        for (int run = 0; run < 40; ++run) {
            prefs->DeleteAll();
            Keys::GamePalyFirst.Set(c.first);
            Keys::beforesupersale.Set(c.saleBefore);
            Keys::addfreechk.Set(c.adsFree);
            if (!c.gateOpen) Keys::SuperSaleDay.Set("2099/01/01 00:00:00");
            engine::Random::InitState(100 + run);
            LoadGame();
            auto* gm = GameManager::Instance;
            gm->StopAllCoroutines();  // only the data step, not the whole start-up
            gm->MyDataload();
            if (Keys::SuperSaleTime.Get() != 0) ++starts;
            if (run == 0) {  // the cool-downs are the same every run
                Time::timeScale = 60;  // the waits run on game time: a second per frame
                app.RunFrames(125);  // the start-up routine restarts them in its first frames
                Time::timeScale = 1;
                EXPECT_EQ(gm->m_add_displaychk, c.expectCoolDowns);
                EXPECT_EQ(gm->m_gameresult_add_displaychk, c.expectCoolDowns);
            }
            engine::App::ResetEngine();
            GameScenes::RegisterAll();
        }
        if (c.expectSaleStarts >= 0) EXPECT_EQ(starts, c.expectSaleStarts) << "first " << c.first;
        else EXPECT_TRUE(starts > 8 && starts < 32) << starts;
    }
}

TEST_F(GameTest, RestartingACoolDownCancelsTheRunningOne) {
    Keys::GamePalyFirst.Set(false);
    LoadGame();
    auto* gm = GameManager::Instance;
    Step(2);
    gm->StopAllCoroutines();
    Time::timeScale = 60;  // the waits run on game time: a second per frame
    gm->ResumeAdsTimechk();
    Step(60);  // a minute later the wait starts over
    gm->ResumeAdsTimechk();
    Step(61);  // the first one would have ended here
    EXPECT_FALSE(gm->m_add_displaychk);
    Step(60);
    EXPECT_TRUE(gm->m_add_displaychk);
    gm->GameResultAddChk();
    Step(40);
    gm->GameResultAddChk();
    Step(31);
    EXPECT_FALSE(gm->m_gameresult_add_displaychk);
    Step(40);
    EXPECT_TRUE(gm->m_gameresult_add_displaychk);
}

TEST(CameraResizer, WidensOnlyScreensTallerThanSixteenByNine) {
    engine::App::ResetEngine();
    engine::SceneManager::Register("cam", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("cam");
    auto* g = engine::GameObject::Create("cam");
    auto* cam = g->AddComponent<engine::Camera>();
    auto* r = g->AddComponent<CameraResizer>();
    cam->orthographicSize = 5;
    r->ResizeCamOrthoSize(1080, 1920);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    r->ResizeCamOrthoSize(1080, 2340);
    EXPECT_NEAR(cam->orthographicSize, 5 * 1.21875f, 1e-4);
    r->isIncrease = false;
    cam->orthographicSize = 5;
    r->ResizeCamOrthoSize(1080, 2340);
    EXPECT_NEAR(cam->orthographicSize, 5 / 1.21875f, 1e-4);
    EXPECT_FLOAT_EQ(r->originOrthoSize, cam->orthographicSize);
    engine::App::ResetEngine();
}

TEST(UI_Main, GdprCountries) {
    EXPECT_TRUE(UI_Main::IsGdprCountry("DEU"));
    EXPECT_TRUE(UI_Main::IsGdprCountry("GB"));
    EXPECT_FALSE(UI_Main::IsGdprCountry("USA"));
    EXPECT_FALSE(UI_Main::IsGdprCountry("CH"));
}

// Nothing is missing on a start: no error or warning in the log, a first launch into its
// stage and a returning player onto the map alike.
TEST_F(GameTest, AStartLogsNoErrorOrWarning) {
    AdStandIn::SetFill("always");  // an ad network with no fill logs its failures, as it should
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first launch" : "returning player");
        engine::App::ResetEngine();
        GameScenes::RegisterAll();
        engine::Input::Attach(app);
        Keys::GamePalyFirst.Set(first);
        std::vector<std::string> bad;
        int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) bad.push_back(line);
        });
        LoadGame();
        ASSERT_TRUE(StepUntil([&] { return GameManager::Instance && GameManager::Instance->startupDone(); }, 200));
        Step(120);
        engine::Log::RemoveSink(sink);
        EXPECT_TRUE(bad.empty()) << bad.front();
    }
}
