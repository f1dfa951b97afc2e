// The game's video buttons over the ad stand-in, as a player meets them: the continue offer
// and the result popup's extra gold pay only after a full view; a video closed early leaves
// the offer as it was; with no fill the result's video buttons stay covered.
#include "engine/UILabel.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"
#include "tests/services/AdFixture.h"
#include "ui/popups/GameContinuePop.h"
#include "ui/popups/GameResultPop.h"
#include "ui/screens/UI_ThreeMatch.h"

using engine::GameObject;

namespace {

class VideoButtonsTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        mm = MatchManager::Instance;
        hud = UI_ThreeMatch::Instance;
        ASSERT_TRUE(mm && hud);
    }
    void StartStage(int n) {
        gm->SetGameState(GAMESTATE::ThreeMatch);
        gm->GameStart(n);
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(6); }, 200));
        Step(20);
        Tap(pm->popup_list[6]->transform()->Find("OKButton")->gameObject);
        ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::Playing && !pm->IsOpen(); }, 200));
        Step(5);
    }
    void RunOutOfMoves() {
        ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait && !mm->isSwitching; }, 1200));
        hud->ButtonClick(hud->m_EndButton);
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(4); }, 600));
        Step(30);
    }
    GameObject* Find(int slot, const std::string& path) {
        auto* t = pm->popup_list[slot]->transform()->Find(path);
        return t ? t->gameObject : nullptr;
    }
    // a three-star clear of stage 1 up to the result popup's buttons
    GameResultPop* ClearToButtons() {
        StartStage(1);
        mm->GameScore = (int)mm->m_CSD.scoreStar3 + 10;
        mm->SetMatchState(MatchState::GameClear);
        EXPECT_TRUE(StepUntil([&] { return pm->IsShowing(18); }, 200));
        auto* pop = pm->popup_list[18]->GetComponent<GameResultPop>();
        EXPECT_TRUE(StepUntil([&] { return pop->nextButtonActivated; }, 600));
        return pop;
    }

    MatchManager* mm = nullptr;
    UI_ThreeMatch* hud = nullptr;
};

TEST_F(VideoButtonsTest, TheContinueByVideoIsGrantedOnlyAfterAFullView) {
    StartStage(1);
    mm->m_StageIndex = 25;
    RunOutOfMoves();
    int gold = gm->m_GameData.MyGold = 5000;
    int moves = mm->m_CSD.limit_Move;
    GameObject* keep = Find(4, "Body/ContinueButton");
    ASSERT_TRUE(Find(4, "Body/ContinueButton/freecontinue")->activeSelf());

    // closed early: nothing paid, the offer stays and can be taken again
    Tap(keep);
    Step(2);
    ASSERT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::Rewarded);
    Seconds(4);
    PressClose();
    Step(2);
    EXPECT_TRUE(pm->IsShowing(4));
    EXPECT_FALSE(gm->gamecontinuefree);
    EXPECT_EQ(mm->m_CSD.limit_Move, moves);
    EXPECT_EQ(gm->m_GameData.MyGold, gold);

    ASSERT_TRUE(StepUntil([&] { return ads->RewardAdReady(); }, 120));
    Tap(keep);
    Tap(keep);  // the second tap lands on the video
    Step(2);
    ASSERT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::Rewarded);
    EXPECT_TRUE(pm->IsShowing(4));  // up until the video pays
    Seconds(15.1f);
    PressClose();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    EXPECT_EQ(mm->m_CSD.limit_Move, moves + 5);
    EXPECT_EQ(gm->m_GameData.MyGold, gold);
    EXPECT_FALSE(gm->gamecontinuefree);
    EXPECT_EQ(AdLocations(), (std::vector<std::string>{"Stage_00025 ADLocation_Continue"}));
}

TEST_F(VideoButtonsTest, TheResultsExtraGoldVideoPaysFiveTimesTheStarGold) {
    int gold = gm->m_GameData.MyGold;
    GameResultPop* pop = ClearToButtons();
    ASSERT_TRUE(pop);
    EXPECT_TRUE(ads->HasBanner(BannerType::Result));
    int starGold = pop->totalrewardgold;
    ASSERT_GT(starGold, 0);
    EXPECT_FALSE(pop->AdCoverObj->activeSelf());
    Tap(Find(18, "Body/AdditionalCoinButton"));
    Step(2);
    ASSERT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::Rewarded);
    Seconds(15.1f);
    PressClose();
    Seconds(2);
    EXPECT_EQ(gm->m_GameData.MyGold, gold + 5 * starGold);
    EXPECT_EQ(pop->rewardgold->text(), "+" + std::to_string(5 * starGold));
    EXPECT_TRUE(pop->AdCoverObj->activeSelf());  // used up
    EXPECT_EQ(AdLocations(), (std::vector<std::string>{"Stage_00001 ADLocation_AdditionalCoin"}));
    EXPECT_FALSE(pm->IsShowing(20));  // no pause popup after the video (slot of the pause)
}

TEST_F(VideoButtonsTest, WithNoFillTheResultsVideoButtonsStayCovered) {
    AdStandIn::SetFill("never");
    ads->LoadRewardVideo();
    Seconds(1);
    GameResultPop* pop = ClearToButtons();
    ASSERT_TRUE(pop);
    EXPECT_TRUE(pop->AdCoverObj->activeSelf());
    EXPECT_TRUE(pop->giftBoxAdCover->activeSelf());
    Tap(Find(18, "Body/AdditionalCoinButton"));
    Step(3);
    EXPECT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::None);
    EXPECT_EQ(AdStandIn::BannerUnit(), "");  // no banner either
}

}  // namespace
