/*
 * Drives the agreement panel by touch in the loaded game scene, from the end of start-up to the
 * first stage or the map. Launch loads the game, hooks the stage start and counts the frames the
 * panel is up; the tests then tap rows by their path under the panel and compare flags, tick marks
 * and the cover over Continue. Acceptance lives in a stored key that SetUp clears and Relaunch
 * leaves alone, which is how one test can play two launches in a row.
 */
#include "services/consent/Agreement.h"

#include <memory>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/NullAudioBackend.h"
#include "engine/ScriptedInput.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "platform/LocalNotifications.h"
#include "platform/NativePlugin.h"
#include "tests/game/GameTest.h"
#include "ui/popups/BackClickPop.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"

using engine::GameObject;

namespace {

// Both overrides are empty, so a page opened from a Read link does nothing of its own and the test
// sees just the popup stack's behaviour.
struct PageStub : BackClickPop {
    void Init() override {}
    void BackButtonClick() override {}
};

// The real game scene on a first launch: the title's loading bar runs, then the panel asks.
class AgreementTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        audio = std::make_shared<engine::NullAudioBackend>();
        engine::Audio::SetBackend(audio);
        NativePlugin::SetLocaleOverride("en_US.UTF-8");
        LocalNotifications::SetService(nullptr);
        Keys::GamePlayAgreement.Set(false);  // not accepted yet
    }
    void TearDown() override {
        NativePlugin::SetLocaleOverride("");
        engine::Audio::SetBackend(nullptr);
        GameTest::TearDown();
    }
    // boots the game and runs its start-up; shownFrames counts the frames the panel was up
    void Launch() {
        // Reset here and not just in SetUp, so that a relaunch counts its own frames and stage
        // start and not those of the launch before.
        started = 0;
        shownFrames = 0;
        LoadGame();
        gm = GameManager::Instance;
        ASSERT_TRUE(gm);
        // The hook can be set only once loading has made the manager, and it goes in before the
        // start-up is stepped so that no stage start is missed.
        gm->hooks.startGame = [this](int stage) { started = stage; };
        ASSERT_TRUE(StepUntil([&] { return gm->startupDone(); }, 100));
        // Counting begins after start-up is done and runs for 30 frames, so zero shown frames
        // means the panel stayed down through that whole stretch.
        for (int i = 0; i < 30; ++i) {
            Step();
            if (Agreement::Instance->IsShowing()) ++shownFrames;
        }
    }
    void Relaunch() {
        // The reset is followed by registering the scenes and attaching input again before the
        // load. SetUp is not run, so the stored keys carry over from the first launch.
        engine::App::ResetEngine();
        GameScenes::RegisterAll();
        engine::Input::Attach(app);
        Launch();
    }
    // Paths are relative to the panel, and one that matches nothing gives null, which Tap turns
    // into a failure naming the path.
    GameObject* Find(const std::string& path) {
        auto* t = Agreement::Instance->Panel->transform()->Find(path);
        return t ? t->gameObject : nullptr;
    }
    void Tap(const std::string& path) {
        auto* g = Find(path);
        ASSERT_TRUE(g) << path;
        engine::ScriptedInput::Tap(engine::ScriptedInput::ScreenPointOf(g));
        Step(20);  // the button's press animation included
    }
    bool Covered() { return Find("ButtonCover")->activeSelf(); }
    bool Ticked(const std::string& row) { return Find(row + "/Check")->activeSelf(); }

    std::shared_ptr<engine::NullAudioBackend> audio;
    GameManager* gm = nullptr;
    // Holds the stage number passed to the hook, not a count of starts; 0 means no stage was
    // started.
    int started = 0;
    int shownFrames = 0;
};

TEST_F(AgreementTest, FirstLaunchAsksBeforeTheFirstStageAndContinueWaitsForBothMarks) {
    Launch();
    auto* a = Agreement::Instance;
    ASSERT_TRUE(a->IsShowing());
    EXPECT_EQ(started, 0);
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::Main);
    EXPECT_FALSE(Ticked("ServiceRow"));
    EXPECT_FALSE(Ticked("PrivacyRow"));
    EXPECT_TRUE(Covered());
    EXPECT_EQ(Find("ServiceRow/Label")->GetComponent<engine::UILabel>()->text(), "I accept the Terms of Service");
    EXPECT_EQ(Find("ButtonCover/Hint")->GetComponent<engine::UILabel>()->text(), "Tick both boxes to continue.");

    Tap("ButtonCover");  // covered: nothing happens
    EXPECT_TRUE(a->IsShowing());

    struct Touch {
        const char* row;
        bool service, privacy, covered;
    };
    // The rows build on each other from both marks off, each tap flipping one mark. The cover is
    // down only when both are on: privacy alone keeps it, service added lifts it, privacy taken
    // off brings it back.
    const Touch touches[] = {
        {"PrivacyRow", false, true, true},
        {"ServiceRow", true, true, false},
        {"PrivacyRow", true, false, true},  // unticking one covers Continue again
        {"ServiceRow", false, false, true},
        {"ServiceRow", true, false, true},
        {"PrivacyRow", true, true, false},
    };
    for (const auto& t : touches) {
        Tap(t.row);
        EXPECT_EQ(a->isAgreeService, t.service) << t.row;
        EXPECT_EQ(a->isAgreePrivacy, t.privacy) << t.row;
        EXPECT_EQ(Ticked("ServiceRow"), t.service) << t.row;
        EXPECT_EQ(Ticked("PrivacyRow"), t.privacy) << t.row;
        EXPECT_EQ(Covered(), t.covered) << t.row;
    }
    // Ticking both boxes stores nothing by itself; the key and the stage start wait for Continue.
    EXPECT_FALSE(Keys::GamePlayAgreement.Get());
    EXPECT_EQ(started, 0);

    Tap("ContinueButton");
    EXPECT_FALSE(a->IsShowing());
    EXPECT_TRUE(Keys::GamePlayAgreement.Get());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::ThreeMatch);
}

TEST_F(AgreementTest, ContinueChecksBothMarksItself) {
    Launch();
    auto* a = Agreement::Instance;
    int done = 0;
    // Replaces the action the launch had set, so done counts the runs of this one.
    a->OnComplete = [&] { ++done; };
    a->OnClickAgreeService();
    a->OnClickContinue();  // as if the cover had not stopped the touch
    EXPECT_TRUE(a->IsShowing());
    EXPECT_FALSE(Keys::GamePlayAgreement.Get());
    EXPECT_EQ(done, 0);
    a->OnClickAgreePrivacy();
    a->OnClickContinue();
    a->OnClickContinue();  // a second touch in the same moment runs the action once
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Keys::GamePlayAgreement.Get());
}

TEST_F(AgreementTest, AcceptedOnceTheNextLaunchNeverShowsIt) {
    Launch();
    ASSERT_GT(shownFrames, 0);
    Tap("ServiceRow");
    Tap("PrivacyRow");
    Tap("ContinueButton");
    ASSERT_EQ(started, 1);

    Relaunch();  // same store: the second launch of the game
    EXPECT_EQ(shownFrames, 0);
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::WorldMap);
    // With acceptance already stored, Init runs the action it is given at once and leaves the
    // panel hidden.
    int done = 0;
    Agreement::Instance->Init([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Agreement::Instance->IsShowing());
}

TEST_F(AgreementTest, APlayerWhoNeverAcceptedIsAskedBeforeTheMap) {
    // With this key off, the same three taps lead to the world map and start no stage, unlike the
    // first launch above, which goes to stage 1.
    Keys::GamePalyFirst.Set(false);
    Launch();
    ASSERT_TRUE(Agreement::Instance->IsShowing());
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::Main);
    Tap("ServiceRow");
    Tap("PrivacyRow");
    Tap("ContinueButton");
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::WorldMap);
    EXPECT_EQ(started, 0);
}

TEST_F(AgreementTest, ReadLinksOpenThePagesOverThePanel) {
    Launch();
    auto* pm = Popup_Manager::instance;
    ASSERT_TRUE(pm);
    // The terms page belongs in slot 39 and the privacy page in slot 40; both need a popup there
    // before their Read links are tapped.
    for (int slot : {39, 40})
        PopupScene::MakePopup(pm, slot, "Page" + std::to_string(slot), PopupScene::Closer::Parent)
            ->AddComponent<PageStub>();
    Tap("ServiceRow/Read");
    EXPECT_TRUE(pm->IsShowing(39));
    EXPECT_FALSE(Agreement::Instance->isAgreeService);  // reading is not ticking
    // the page and the popup dim lie over the panel, so the marks under it do not answer
    int panelDepth = Agreement::Instance->Panel->GetComponent<engine::UIPanel>()->depth;
    EXPECT_LT(panelDepth, pm->popup_bg->GetComponent<engine::UIPanel>()->depth);
    Tap("PrivacyRow");
    EXPECT_FALSE(Agreement::Instance->isAgreePrivacy);
    // The first page is popped and given 60 frames to go, so that the next tap reaches the panel's
    // own Read link.
    pm->Popup_Pop();
    Step(60);
    Tap("PrivacyRow/Read");
    EXPECT_TRUE(pm->IsShowing(40));
}

}  // namespace
