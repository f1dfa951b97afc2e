// The pause popup in a stage and on the map, the rate request, the share prompt and the
// time-machine confirmation.
#include "core/SoundManager.h"
#include "engine/Url.h"
#include "platform/Settings.h"
#include "tests/ui/StageHudFixture.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/PausePop.h"
#include "ui/popups/Rate.h"
#include "ui/popups/TimeMachinePop.h"

using engine::GameObject;

namespace {

class PauseRateTest : public StageHudFixture {
protected:
    GameObject* In(int slot, const std::string& path) {
        auto* t = pm->popup_list[slot]->transform()->Find(path);
        return t ? t->gameObject : nullptr;
    }
    void Open(int slot) {
        pm->Popup_Push(slot);
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(slot); }, 100));
        Step(40);
    }
    int FailCount(int stage) { return gm->m_GameData.SSD_GetData(stage).FailCount; }
    // stage 1 in play, paused with the back key
    void PauseStage() {
        StartStage(1);
        Play();
        ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait && !mm->isSwitching; }, 600));
        BackKey();
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(17); }, 60));
        Step(40);
    }
};

// Replay gives the stage up as lost when 5 or fewer moves are left, and starts it again;
// with more moves left it only starts again.
TEST_F(PauseRateTest, ReplayCountsAFailureOnlyWithFiveMovesOrFewerLeft) {
    for (int left : {5, 6}) {
        SCOPED_TRACE(left);
        pm->Init();
        PauseStage();
        int before = FailCount(1);
        int interstitials = 0;
        MenuLinks::Get().showInterstitial = [&] { ++interstitials; };
        mm->m_CSD.limit_Move = left;
        Tap(In(17, "Replay"));
        EXPECT_TRUE(gm->m_replaychk);
        // the close starts the stage again: its goal popup comes up
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(6); }, 200));
        EXPECT_FALSE(gm->m_replaychk);
        EXPECT_EQ(gm->GetGameState(), GAMESTATE::ThreeMatch);
        EXPECT_EQ(FailCount(1), before + (left <= 5 ? 1 : 0));
        EXPECT_EQ(interstitials, 1);
    }
    // with the ads removed there is no interstitial
    pm->Init();
    gm->m_GameData.AdsFreeChk = true;
    PauseStage();
    int interstitials = 0;
    MenuLinks::Get().showInterstitial = [&] { ++interstitials; };
    Tap(In(17, "Replay"));
    EXPECT_EQ(interstitials, 0);
}

// Quitting from the pause popup gives the stage up: a failure counted, back to the map.
TEST_F(PauseRateTest, QuitCountsAFailureAndReturnsToTheMap) {
    PauseStage();
    int before = FailCount(1);
    std::vector<bool> ends;
    MenuLinks::Get().analyticsGameEnd = [&](bool clear) { ends.push_back(clear); };
    Tap(In(17, "Quit"));
    ASSERT_TRUE(StepUntil([&] { return gm->GetGameState() == GAMESTATE::WorldMap; }, 200));
    EXPECT_EQ(FailCount(1), before + 1);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(pm->IsShowing(17));
}

// The back key on the pause popup resumes: the stage goes on, nothing restarts.
TEST_F(PauseRateTest, TheBackKeyOnThePausePopupResumes) {
    PauseStage();
    int serial = mm->StageSerial();
    BackKey();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    Step(10);
    EXPECT_TRUE(gm->resumechk);
    EXPECT_EQ(mm->StageSerial(), serial);
    EXPECT_EQ(mm->m_MatchState, MatchState::Playing);
}

// On the map (the resume check opens it there) the pause popup offers resume and the
// switches only: no stage is started or failed from it.
TEST_F(PauseRateTest, OnTheMapThePausePopupOnlyResumes) {
    ASSERT_EQ(gm->GetGameState(), GAMESTATE::WorldMap);
    app.SetPaused(true);
    app.SetPaused(false);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(17); }, 60));
    Step(40);
    EXPECT_TRUE(In(17, "Resume")->activeSelf());
    EXPECT_FALSE(In(17, "Replay")->activeSelf());
    EXPECT_FALSE(In(17, "Quit")->activeSelf());
    int fails = 0;
    MenuLinks::Get().stageFailCount = [&](bool) { ++fails; };
    auto* pop = pm->popup_list[17]->GetComponent<PausePop>();
    pop->moveToGameinfo();  // not reachable by a tap; a stray call still starts nothing
    pop->QuitClick();
    EXPECT_FALSE(gm->m_replaychk);
    EXPECT_EQ(fails, 0);
    BackKey();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    Step(30);
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::WorldMap);
    EXPECT_FALSE(pm->IsShowing(6));
}

// Rating stores that the player rated, ends the requests, opens the store page, and the
// return from it only restarts the ad cool-down. "Later" stores nothing.
TEST_F(PauseRateTest, TheRateRequestRecordsTheRatingAndOpensTheStorePage) {
    Keys::ratestageindex.Set(24);
    gm->m_ratepopchk = true;
    Open(8);
    Tap(In(8, "Close"));  // later
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    EXPECT_FALSE(gm->m_ratepopchk);
    EXPECT_FALSE(Keys::raterecodechk.Get());
    EXPECT_EQ(Keys::ratestageindex.Get(), 24);

    engine::Url::Reset();
    gm->m_ratepopchk = true;
    Open(8);
    Tap(In(8, "RateButton"));
    EXPECT_TRUE(Keys::raterecodechk.Get());
    EXPECT_EQ(Keys::ratestageindex.Get(), -1);
    EXPECT_TRUE(gm->m_GameData.RateRecodeChk);
    EXPECT_EQ(gm->m_GameData.RateStageIndex, -1);
    EXPECT_FALSE(gm->m_ratepopchk);
    EXPECT_TRUE(gm->m_ratechk);
    ASSERT_EQ(engine::Url::Opened().size(), 1u);
    EXPECT_EQ(engine::Url::Opened()[0], Settings::GetString("storeRatePageUrl"));
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    // back from the store page: no pause popup
    app.SetPaused(true);
    app.SetPaused(false);
    Step(30);
    EXPECT_FALSE(pm->IsOpen());
    EXPECT_FALSE(gm->m_ratechk);
}

// The share prompt's button records the share once stored; its cross only closes.
TEST_F(PauseRateTest, TheShareButtonRecordsTheShare) {
    Open(38);
    Tap(In(38, "Close"));
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    EXPECT_FALSE(Keys::sharechk.Get());
    int relays = 0;
    MenuLinks::Get().bottomUIGrid = [&] { ++relays; };
    Open(38);
    Tap(In(38, "ShareButton"));
    EXPECT_TRUE(Keys::sharechk.Get());
    EXPECT_TRUE(gm->m_GameData.sharechk);
    EXPECT_EQ(relays, 1);
}

// A double tap on "use" applies the time machine once; cancel (and the back key) deselect it.
TEST_F(PauseRateTest, TheTimeMachineIsAppliedOnceOnADoubleTap) {
    int uses = 0;
    std::vector<int> selects, banners;
    auto& l = MenuLinks::Get();
    l.cashItemTimeMachineUse = [&] { ++uses; };
    l.cashItemSelect = [&](int i) { selects.push_back(i); };
    l.showBanner = [&](int slot) { banners.push_back(slot); };
    StartStage(1);
    Play();
    Open(46);
    auto* pop = pm->popup_list[46]->GetComponent<TimeMachinePop>();
    auto* use = In(46, "UseButton");
    Tap(use);
    pop->ApplyTimeMachine();  // a second tap in the same moment
    Tap(use);
    EXPECT_EQ(uses, 1);
    EXPECT_TRUE(pop->isUsingTimeMachine);
    EXPECT_TRUE(selects.empty());
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    EXPECT_EQ(banners, std::vector<int>{0});

    Open(46);
    EXPECT_FALSE(pop->isUsingTimeMachine);
    BackKey();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(selects, std::vector<int>{-1});
}

}  // namespace
