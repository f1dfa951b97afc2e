// The popups that frame a stage, in the game scene: the goal popup at the start, the continue
// offer when the moves run out, game over, and the clear hand-over.
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "tests/ui/StageHudFixture.h"
#include "ui/popups/GameContinuePop.h"
#include "ui/popups/GameOverPop.h"
#include "ui/popups/MissionPop.h"
#include "ui/popups/StageClearPop.h"
#include "ui/widgets/WidgetAnimator.h"
#include "engine/ParticleSystem.h"
#include "engine/UISprite.h"

using engine::GameObject;

namespace {

class StagePopupTest : public StageHudFixture {
protected:
    // The slot must hold a popup; a path that does not exist gives null.
    GameObject* Find(int slot, const std::string& path) {
        auto* t = pm->popup_list[slot]->transform()->Find(path);
        return t ? t->gameObject : nullptr;
    }
    std::string Text(int slot, const std::string& path) {
        auto* g = Find(slot, path);
        auto* l = g ? g->GetComponent<engine::UILabel>() : nullptr;
        return l ? l->text() : "<none>";
    }
    // play until the moves run out: the test button that fails the stage
    void RunOutOfMoves() {
        // The stage is failed only from an idle board with no swap in progress; the offer then
        // gets 30 more frames before a test taps it.
        ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait && !mm->isSwitching; }, 1200));
        hud->ButtonClick(hud->m_EndButton);
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(4); }, 600));
        Step(30);
    }
    GameContinuePop* Cont() { return hud->m_StagePopups.cont; }
    int Price(int row) {
        for (auto& r : TableDataManager::Instance()->m_buyprice)
            if (r.index == row) return r.buyprice;
        return -1;
    }
};

TEST_F(StagePopupTest, TheGoalPopupOpensAtStartShowsTheGoalsAndItsCloseStartsPlay) {
    StartStage(1);
    EXPECT_EQ(mm->m_MatchState, MatchState::PrepareGame);
    const auto& goals = mm->m_CSD.missionInfo;
    // There is one layout per number of goals up to four, and exactly one may be on: three goals
    // give missionmenu3, six would give missionmenu4.
    int layout = (int)std::min<size_t>(goals.size(), 4);
    EXPECT_EQ(Text(6, "Title"), "Goals");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Find(6, "missionmenu" + std::to_string(n))->activeSelf(), n == layout);
    EXPECT_EQ(Text(6, "missionmenu" + std::to_string(layout) + "/micon0/count"), std::to_string(goals[0].count));
    EXPECT_FALSE(Find(6, "movePlusAdObject")->activeSelf());  // no video ready
    Play();
    EXPECT_EQ(mm->m_MatchState, MatchState::Playing);
    EXPECT_TRUE(gm->m_isTouch);
}

TEST_F(StagePopupTest, FiveGoalsShowTheFourGoalLayout) {
    auto* pop = hud->m_StagePopups.mission;
    Stage st;
    // Counts run from 10 to 50. Icons number from 0, so micon3 is the fourth goal, with kind 4 and
    // count 40; the fifth goal, 50, must not take that place.
    for (int i = 1; i <= 5; ++i) st.missionInfo.push_back({MissionType::OrderN, (MissionKind)i, i * 10});
    pop->MissioninfoSetting(st);
    EXPECT_TRUE(Find(6, "missionmenu4")->activeSelf());
    EXPECT_EQ(Find(6, "missionmenu4/micon3")->GetComponent<engine::UISprite>()->spriteName(), "item_04");
    EXPECT_EQ(Text(6, "missionmenu4/micon3/count"), "40");
    pop->MissioninfoSetting(Stage{});  // no goals: no layout
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Find(6, "missionmenu" + std::to_string(n))->activeSelf());
}

TEST_F(StagePopupTest, TheMovePlusVideoAddsThreeMovesAndTheOfferedBooster) {
    // Unlocked before the stage starts, since the popup has already chosen its booster, index 0,
    // once it is open.
    Keys::ItemCovers(0).Set(false);  // the hammer is unlocked
    auto* pop = hud->m_StagePopups.mission;
    std::function<void()> reward;
    pop->rewardAdReady = [] { return true; };
    // Keeps the reward instead of running it, so the test decides when the video pays out and can
    // read the moves before that.
    pop->showRewardVideo = [&](const std::string& placement, std::function<void()> r) {
        EXPECT_EQ(placement, "PostMovePlus");
        reward = std::move(r);
    };
    StartStage(1);
    EXPECT_TRUE(Find(6, "movePlusAdObject")->activeSelf());
    EXPECT_EQ(pop->booster, 0);
    int moves = mm->m_CSD.limit_Move;
    Tap(Find(6, "movePlusAdObject/MovePlusButton"));
    ASSERT_TRUE(reward);
    reward();
    EXPECT_EQ(mm->m_CSD.limit_Move, moves + 3);
    EXPECT_TRUE(hud->activatedBooster[0]);
    ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::Playing && !pm->IsOpen(); }, 200));
}

TEST_F(StagePopupTest, OutOfMovesOffersAFreeContinueOnEarlyStagesThatGrantsTheBonus) {
    StartStage(1);
    Play();
    RunOutOfMoves();
    EXPECT_EQ(Cont()->failCnt, 1);
    // The type picks the body that is shown: 0 turns on continue0, while 5 belongs to the time
    // bomb.
    EXPECT_EQ(Cont()->continueType, 0);
    EXPECT_EQ(Text(4, "Body/Title"), "Level1");
    EXPECT_EQ(Text(4, "Body/ContinueButton/continugold/continuegoldlabel"), "FREE");
    EXPECT_TRUE(Find(4, "Body/continue0")->activeSelf());
    EXPECT_FALSE(Find(4, "Body/continue5")->activeSelf());
    EXPECT_EQ(Text(4, "Body/infotxt"), TableDataManager::Instance()->GetLocalizeText(44));
    int moves = mm->m_CSD.limit_Move;
    int gold = gm->m_GameData.MyGold;
    GameObject* keep = Find(4, "Body/ContinueButton");
    Tap(keep);
    Tap(keep);  // a double tap acts once
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 200));
    // A second grant would make this +10. The gold stays the same because the offer on stage 1 is
    // free.
    EXPECT_EQ(mm->m_CSD.limit_Move, moves + 5);
    EXPECT_EQ(gm->m_GameData.MyGold, gold);
    ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::Playing; }, 600));
}

TEST_F(StagePopupTest, DecliningTheContinueOpensGameOverAndItsExitLeavesTheStage) {
    StartStage(1);
    Play();
    RunOutOfMoves();
    Tap(Find(4, "Body/EndButton"));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(14); }, 100));
    Step(30);
    EXPECT_FALSE(pm->IsShowing(4));
    EXPECT_EQ(Text(14, "Title"), TableDataManager::Instance()->GetLocalizeText(39) + " 1");
    Tap(Find(14, "ExitButton"));
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 200));
    Step(5);
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::WorldMap);
    EXPECT_TRUE(gm->playquitchk);
}

TEST_F(StagePopupTest, TheBackKeyOnTheContinueOfferAlsoLeadsToGameOverAndReplayRestarts) {
    StartStage(1);
    Play();
    RunOutOfMoves();
    BackKey();
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(14); }, 100));
    Step(30);
    // The index is 1 before and after a replay, so the serial is what shows that the stage was set
    // up again.
    int serial = mm->StageSerial();
    Tap(Find(14, "ReplayButton"));
    ASSERT_TRUE(StepUntil([&] { return mm->StageSerial() != serial; }, 200));
    EXPECT_EQ(mm->m_StageIndex, 1);
    EXPECT_FALSE(gm->m_replaychk);
}

TEST_F(StagePopupTest, TheContinuePriceFollowsTheStageTheOfferAndTheVideo) {
    ASSERT_GT(Price(1), 0);
    bool ad = false;
    Cont()->rewardAdReady = [&] { return ad; };
    struct Case {
        int stage, failCnt;
        bool ad;
        std::string price;  // the label
        bool video;         // the free (video) mark instead of the gold badge
    };
    // At stage 20 the offer is free, and a ready video changes nothing. From 21 the failure count
    // picks the price row, with the fourth failure still on row 3, and the video mark appears only
    // for a first failure with a video ready.
    for (const Case& c : {Case{20, 1, true, "FREE", false}, Case{20, 3, false, "FREE", false},
                          Case{21, 1, true, std::to_string(Price(1)), true},
                          Case{21, 1, false, std::to_string(Price(1)), false},
                          Case{21, 2, true, std::to_string(Price(2)), false},
                          Case{30, 4, false, std::to_string(Price(3)), false}}) {
        SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.failCnt));
        // No stage is loaded: Init() reads these fields again, so setting them by hand is enough
        // to move the offer to another case.
        mm->m_StageIndex = c.stage;
        ad = c.ad;
        Cont()->failCnt = c.failCnt;
        Cont()->continueType = 0;
        Cont()->Init();
        std::string label = Text(4, "Body/ContinueButton/continugold/continuegoldlabel");
        // The label groups thousands with commas and the expected text does not: 1,900 has to
        // become 1900.
        if (c.price != "FREE") label.erase(std::remove(label.begin(), label.end(), ','), label.end());
        EXPECT_EQ(label, c.price);
        EXPECT_EQ(Find(4, "Body/ContinueButton/freecontinue")->activeSelf(), c.video);
        EXPECT_EQ(Find(4, "Body/ContinueButton/continugold")->activeSelf(), !c.video);
    }
    // a time bomb that went off
    Cont()->continueType = 5;
    Cont()->Init();
    EXPECT_TRUE(Find(4, "Body/continue5")->activeSelf());
    EXPECT_EQ(Text(4, "Body/infotxt"), TableDataManager::Instance()->GetLocalizeText(47));
}

TEST_F(StagePopupTest, AGoldContinuePaysOnceAndTooLittleGoldOpensTheShop) {
    auto* shop = Stub(2);
    StartStage(1);
    Play();
    RunOutOfMoves();
    // The offer opened on stage 1, where it is free. Moving the index to 25 and calling Init()
    // turns it into a priced one, still with failCnt 1 and so with price row 1.
    mm->m_StageIndex = 25;
    int price = Price(1);
    gm->m_GameData.MyGold = price - 1;
    Cont()->Init();
    Tap(Find(4, "Body/ContinueButton"));
    Step(30);
    EXPECT_EQ(shop->inits, 1);
    EXPECT_EQ(gm->m_GameData.MyGold, price - 1);
    pm->Popup_Pop();  // the shop closes over the offer
    Step(10);
    gm->m_GameData.MyGold = price + 50;
    Cont()->nowGoldSetting();
    int moves = mm->m_CSD.limit_Move;
    GameObject* keep = Find(4, "Body/ContinueButton");
    Tap(keep);
    Tap(keep);
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 200));
    // Paid once: price + 50 less one price. The moves below rise by 5, not 10.
    EXPECT_EQ(gm->m_GameData.MyGold, 50);
    EXPECT_EQ(Keys::MyGold.Get(), 50);
    EXPECT_EQ(mm->m_CSD.limit_Move, moves + 5);
}

// the first offer above the free stages, by video: tests/services/VideoButtonsTest.cpp

TEST_F(StagePopupTest, LaterFailuresAndATimeBombBringTheirOwnOffer) {
    StartStage(1);
    Play();
    RunOutOfMoves();
    Tap(Find(4, "Body/ContinueButton"));
    ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::Playing && !pm->IsOpen(); }, 600));
    RunOutOfMoves();
    // Failures are counted across continues within the stage, so the second offer is a different
    // one.
    EXPECT_EQ(Cont()->failCnt, 2);
    EXPECT_EQ(Cont()->continueType, 1);
    EXPECT_TRUE(Find(4, "Body/continue1")->activeSelf());
    BackKey();
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(14); }, 100));
    // Game over is closed first, so that the next wait on slot 4 sees a new offer.
    pm->Popup_Pop();
    Step(10);
    // Set before the state changes, because the offer takes its type from the cause of the
    // failure. The bomb wins over the count: two failures came before this one, yet the type is 5.
    mission->m_FailType = FailType::TimeBombOver;
    mm->SetMatchState(MatchState::GameFail);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(4); }, 100));
    Step(20);
    EXPECT_EQ(Cont()->continueType, 5);
    EXPECT_EQ(Text(4, "Body/infotxt"), TableDataManager::Instance()->GetLocalizeText(47));
}

TEST_F(StagePopupTest, TheBackKeyClosesTheGoalPopupAndStartsPlay) {
    StartStage(1);
    BackKey();
    ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::Playing && !pm->IsOpen(); }, 200));
    EXPECT_TRUE(gm->m_isTouch);
}

TEST_F(StagePopupTest, ClearHandsOverToTheResultOrTheSpecialMissionPopups) {
    // Stubs in the slots of the three possible successors count how often each is opened; the
    // clear popup in 16 stays real. They go in before the stage starts.
    auto* result = Stub(18);
    auto* special = Stub(26);
    auto* reward = Stub(27);
    StartStage(1);
    Play();
    mm->SetMatchState(MatchState::GameClear);
    // the celebration: the character drops in, the stars burst, the truck drives in with the
    // clear text and out again; only then the result
    auto* clear = pm->popup_list[16]->GetComponent<StageClearPop>();
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(16); }, 100));
    // The truck drives from right to left: above 320 at the start, near 0 when the text appears,
    // below -400 when the result opens.
    float truckStart = clear->truck->transform()->localPosition.x;
    EXPECT_GT(truckStart, 320) << "the truck waits off the screen";
    EXPECT_FALSE(clear->cleartxt->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return clear->cleartxt->activeSelf(); }, 120));
    EXPECT_NEAR(clear->truck->transform()->localPosition.x, 0, 1);
    EXPECT_TRUE(clear->stageclearcharacter->GetComponent<WidgetAnimator>()->GetBool("CHARACTER_DOWN"));
    int bursting = 0;
    for (auto* p : clear->effectstar) bursting += p->IsAlive();
    EXPECT_GT(bursting, 0);
    EXPECT_EQ(result->inits, 0);
    Step(45);
    EXPECT_TRUE(pm->IsShowing(16)) << "the text stays a second";
    ASSERT_TRUE(StepUntil([&] { return result->inits == 1; }, 100));
    EXPECT_LT(clear->truck->transform()->localPosition.x, -400);
    EXPECT_FALSE(pm->IsShowing(16));
    // The clear popup has left the stack before the result enters, so closing the result does not
    // bring it back.
    EXPECT_EQ(pm->popup_stack, std::vector<int>{18});
    Step(60);
    EXPECT_EQ(result->inits, 1) << "one hand-over";
    pm->Popup_Pop();
    Step(20);

    // With this flag the same hand-over goes to the special mission instead: the level rises from
    // 3 to 4, is stored, and popup 26 opens. The flag is used up on the way.
    gm->m_specialmissionchk = true;
    gm->m_GameData.NowMissionLevel = 3;
    mm->hooks.openStageClearPop();
    ASSERT_TRUE(StepUntil([&] { return special->inits == 1; }, 300));
    EXPECT_EQ(gm->m_GameData.NowMissionLevel, 4);
    EXPECT_EQ(Keys::nowmissionlevel.Get(), 4);
    EXPECT_FALSE(gm->m_specialmissionchk);
    pm->Popup_Pop();
    Step(20);

    // The flag was used up, so it is raised again. The level is now 4 from the step before, and
    // that sends the hand-over to slot 27.
    gm->m_specialmissionchk = true;
    mm->hooks.openStageClearPop();
    ASSERT_TRUE(StepUntil([&] { return reward->inits == 1; }, 300));
    // Still 1 from the ordinary clear: neither special route opened the result.
    EXPECT_EQ(result->inits, 1);
}

}  // namespace
