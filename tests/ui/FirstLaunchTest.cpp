// A new player's first stage: the title goes straight into stage 1 without showing the map,
// so the map's stage list is first laid out only after the clear.
#include "match/stage/MatchManager.h"
#include "tests/ui/StageListFixture.h"
#include "ui/popups/GameResultPop.h"
#include "ui/popups/Popup_Manager.h"

namespace {

class FirstLaunchTest : public StageListFixture {
protected:
    Popup_Manager* pm() { return Popup_Manager::instance; }
    MatchManager* mm() { return MatchManager::Instance; }
    void TapObject(const char* slotPath, int slot) {
        Tap(pm()->popup_list[(size_t)slot]->transform()->Find(slotPath)->gameObject);
    }
};

TEST_F(FirstLaunchTest, NextAfterTheFirstClearStartsStageTwoAndTheMapShowsItOpen) {
    LoadGame();
    ASSERT_TRUE(StepUntil([&] { return pm() && pm()->IsShowing(6); }, 400)) << "stage 1's goal popup";
    EXPECT_EQ(mm()->m_StageIndex, 1);
    TapObject("OKButton", 6);
    ASSERT_TRUE(StepUntil([&] { return mm()->m_MatchState == MatchState::Playing && !pm()->IsOpen(); }, 200));
    mm()->GameScore = (int)mm()->m_CSD.scoreStar2;
    mm()->SetMatchState(MatchState::GameClear);
    ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(18); }, 300));
    auto* result = pm()->popup_list[18]->GetComponent<GameResultPop>();
    ASSERT_TRUE(StepUntil([&] { return result->nextButtonActivated; }, 600));
    TapObject("Body/NextButton", 18);

    // Next goes on to stage 2, as after any first clear
    ASSERT_TRUE(StepUntil([&] { return mm()->m_StageIndex == 2 && pm()->IsShowing(6); }, 300));
    EXPECT_EQ(gm()->GetGameState(), GAMESTATE::ThreeMatch);
    EXPECT_EQ(list()->TotalnowStage, 1);
    EXPECT_EQ(Keys::CurrentStage.Get(), 1);

    // back on the map: stage 2 open, the marker on it, the dock offering it
    Step(30);
    mm()->EndGame();
    ASSERT_TRUE(StepUntil([&] { return Button(2) && list()->m_MyCharacter->activeInHierarchy(); }, 120));
    EXPECT_TRUE(list()->m_StageDatas[1]->StageOpne);
    EXPECT_FALSE(Button(2)->m_Cover->activeSelf());
    EXPECT_TRUE(Button(3)->m_Cover->activeSelf());
    EXPECT_EQ(list()->m_MyCharacter->transform()->parent(), Button(2)->transform());
    EXPECT_EQ(DirectPlayUI::instance->GetDirectPlayStage(), 2);
}

}  // namespace
