// The boosters drawn by the SDL software renderer: a booster aimed with the HUD dimmed, the
// hammer's swing at its cell, the time machine's popup and its watch, and the reward box
// crossing the board. With QUILLABY_SHOT_DIR set the pictures are kept there
// (docs/screenshots/booster_*.png, rewardbox_flight.png).
#include "match/board/Board.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/sdl/StageShotFixture.h"
#include "ui/screens/RewardBox.h"

namespace {

class BoosterScreenshotTest : public StageShotFixture {
protected:
    void Playing() {
        Keys::CurrentStage.Set(40);
        gm->m_GameData.MyItemCnt = {3, 2, 5, 1};
        StartStage(3);
        Play();
        ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait; }, 600));
    }
    engine::GameObject* Button(int i) {
        return hud->transform()->Find("Bottom_Anchor/CashItem" + std::to_string(i + 1))->gameObject;
    }
    static int Brightness(ShotPixels::RGB c) { return (c.r + c.g + c.b) / 3; }
};

TEST_F(BoosterScreenshotTest, AimedHammerSwingTimeMachineAndTheRewardBox) {
    Playing();
    std::string before = Shot("booster_none.png", 2);
    Tap(Button(0));
    std::string aimed = Shot("booster_selected.png", 4);
    {
        // the top bar and the other boosters dim under the block; the aimed one stays bright
        ShotPixels a(before), b(aimed);
        auto pause0 = a.At(-262, 568 - 58), pause1 = b.At(-262, 568 - 58);
        EXPECT_LT(Brightness(pause1) + 25, Brightness(pause0));
        auto other0 = a.At(-73, -568 + 80), other1 = b.At(-73, -568 + 80);
        EXPECT_LT(Brightness(other1) + 25, Brightness(other0));
        auto mine0 = a.At(-219, -568 + 80), mine1 = b.At(-219, -568 + 80);
        EXPECT_NEAR(Brightness(mine1), Brightness(mine0), 12);
    }
    // the hammer's swing at a cell
    Board* cell = mm->GetBoard(3, 4);
    engine::ScriptedInput::Tap(engine::ScriptedInput::ScreenPointOf(cell->gameObject));
    std::string swing = Shot("booster_hammer.png", 33);
    {
        // the pink head over the cell
        ShotPixels s(swing);
        engine::Vector3 at = UI_ThreeMatch::BoardToHud(cell->GetBoardPos());
        int pink = s.Count(at.x, at.y, 90, 90, [](ShotPixels::RGB c) { return c.r > 200 && c.g < 150 && c.b > 90; });
        EXPECT_GT(pink, 150);
    }
    ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait && !hud->BoosterBusy(); }, 1200));
    Step(60);

    // the time machine asks first, then its watch ticks over the board
    Tap(Button(3));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(46); }, 60));
    std::string popup = Shot("booster_timemachine_popup.png", 20);
    {
        ShotPixels p(popup);
        EXPECT_GT(p.Count(0, 0, 300, 120, [](ShotPixels::RGB c) { return c.r > 200 && c.g > 190 && c.b > 170; }), 4000);
    }
    Tap(pm->popup_list[46]->transform()->Find("UseButton")->gameObject);
    std::string watch = Shot("booster_timemachine_watch.png", 50);
    {
        ShotPixels w(watch);
        EXPECT_GT(w.Count(0, 60, 160, 160, [](ShotPixels::RGB c) { return c.r > 200 && c.g > 150 && c.b < 90; }), 500)
            << "the gold case";
    }
    ASSERT_TRUE(StepUntil([&] { return !hud->TimeMachineState; }, 400));
    Step(30);

    // the reward box in the middle of its crossing
    RewardBox* box = RewardBox::Instance;
    ASSERT_TRUE(box);
    box->Count = 0;
    box->m_Time = (float)box->m_StartDelayTiem + 1;
    ASSERT_TRUE(StepUntil([&] { return box->isPlay; }, 5));
    std::string flight = Shot("rewardbox_flight.png", 7 * 60 + 10);
    {
        ShotPixels f(flight);
        engine::Vector3 p = box->m_ShaftObj->position();
        EXPECT_GT(f.Count(p.x, p.y - 4, 100, 90, [](ShotPixels::RGB c) { return c.g > 150 && c.r < 140 && c.b < 140; }), 800)
            << "the green box";
    }
}

}  // namespace
