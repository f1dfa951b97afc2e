// The stage list's two popups in the real game scene: the gold-box gift (9) and the
// special-mission popup (26).
#include "core/TableDataManager.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "tests/ui/StageListFixture.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/SpecialMissionPop.h"
#include "ui/popups/Special_Gift.h"
#include "ui/screens/GoldBox.h"

namespace {

class StageListPopupsTest : public StageListFixture {
protected:
    static Popup_Manager* pm() { return Popup_Manager::instance; }
    // Gives null when the slot is empty. The slot number is not range-checked and pm() has to be
    // live, so use it after BootToMap().
    template <class T>
    static T* Pop(int slot) {
        return pm()->popup_list[slot] ? pm()->popup_list[slot]->GetComponent<T>() : nullptr;
    }
    bool ShowsWithin(int slot, int frames) { return StepUntil([&] { return pm()->IsShowing(slot); }, frames); }
    // Needs no popup open at all, not just this slot gone, so a popup that opens another one on
    // its way out fails here.
    bool ClosesWithin(int slot, int frames) { return StepUntil([&] { return !pm()->IsOpen() && !pm()->IsShowing(slot); }, frames); }
};

}  // namespace

// The box's opening on the map ends in the gift popup, which shows the gold the box paid and
// pays nothing itself, however often it shows.
TEST_F(StageListPopupsTest, TheGiftPopupShowsTheGoldOfTheBoxAndPaysNothing) {
    // Nine stages are stored, so stage 10 is the next one; its box pays 100.
    Save(9);
    Keys::MyGold.Set(1000);
    BootToMap();
    ASSERT_TRUE(pm() && Pop<Special_Gift>(9));
    int shown = -1;
    // addmoney is static and this lambda refers to the local shown, so it is unset at the end of
    // the test.
    Special_Gift::addmoney = [&](int gold) { shown = gold; };
    Cleared(10, 1, true, false);
    list()->StageSartSetting(1);
    ASSERT_TRUE(ShowsWithin(9, 240));
    auto* gift = Pop<Special_Gift>(9);
    EXPECT_EQ(gift->gold_label->text(), "+100");
    EXPECT_EQ(gift->title->text(), TableDataManager::Instance()->GetLocalizeText(8));
    EXPECT_EQ(gift->info->text(), TableDataManager::Instance()->GetLocalizeText(9));
    EXPECT_EQ(gift->btn->text(), TableDataManager::Instance()->GetLocalizeText(10));
    EXPECT_EQ(shown, 100) << "the map counts the box's gold up";
    // The payment is complete by the time the popup is up: 1000 + 100 = 1100. The two closes below
    // must leave this total alone.
    EXPECT_EQ(Keys::MyGold.Get(), 1100);
    Step(10);
    gift->OkButtonClick();
    ASSERT_TRUE(ClosesWithin(9, 120));
    // shown again (a second request): still no more gold
    pm()->Popup_Push(9);
    ASSERT_TRUE(ShowsWithin(9, 60));
    gift->BackButtonClick();
    ASSERT_TRUE(ClosesWithin(9, 120));
    EXPECT_EQ(Keys::MyGold.Get(), 1100);
    EXPECT_EQ(gm()->m_GameData.MyGold, 1100);
    Special_Gift::addmoney = nullptr;
}

TEST_F(StageListPopupsTest, TheSpecialMissionPopupShowsTheLevelsAndStartsTheNextSpecialStage) {
    struct Case {
        int level;
        bool truck;  // else the last-mission picture
    };
    // Levels 0 and 2 still have marks to earn and show the truck; at 4 all four marks are earned
    // and the other picture takes its place.
    const Case cases[] = {{0, true}, {2, true}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Restart();
        Save(40);
        Keys::CurrenPart.Set(1);
        BootToMap();
        int started = 0;
        gm()->hooks.startGame = [&](int stage) { started = stage; };
        // Set before the push, so the popup opens on this level rather than on the one loaded at
        // boot.
        gm()->m_GameData.NowMissionLevel = c.level;
        pm()->Popup_Push(26);
        ASSERT_TRUE(ShowsWithin(26, 60));
        auto* pop = Pop<SpecialMissionPop>(26);
        EXPECT_EQ(pop->Missionbg->spriteName(), "Theme2");
        EXPECT_EQ(pop->titletxt->text(), TableDataManager::Instance()->GetLocalizeText(141));
        EXPECT_EQ(pop->missiontruck->gameObject->activeSelf(), c.truck);
        EXPECT_EQ(pop->lastmission->gameObject->activeSelf(), !c.truck);
        ASSERT_EQ(pop->missionlevel.size(), 4u);
        // With level 2, marks 0 and 1 are on and 3 is off, while 2 is skipped because its state
        // depends on the frame. With level 4 nothing is skipped and all four must be on.
        for (int i = 0; i < 4; ++i) {
            if (i == c.level) continue;  // the blinking one
            EXPECT_EQ(pop->missionlevel[i]->gameObject->activeSelf(), i < c.level) << i;
        }
        // the mark of the level about to be played blinks every 0.5 s
        if (c.level < 4) {
            // Holds only changes of state: four entries mean the mark switched at least three
            // times in the 130 frames.
            std::vector<bool> seen;
            for (int f = 0; f < 130; ++f) {
                Step();
                bool on = pop->missionlevel[c.level]->gameObject->activeSelf();
                if (seen.empty() || seen.back() != on) seen.push_back(on);
            }
            EXPECT_GE(seen.size(), 4u) << "blinks";
        }
        pop->PlayButtonClick();
        EXPECT_TRUE(gm()->m_specialmissionchk);
        ASSERT_TRUE(StepUntil([&] { return started != 0; }, 120));
        // Level 0 starts 10011, level 2 starts 10013 and level 4 starts 10015.
        EXPECT_EQ(started, 10001 + c.level + 10);
        EXPECT_EQ(gm()->GetGameState(), GAMESTATE::ThreeMatch);
    }
}

TEST_F(StageListPopupsTest, LeavingTheSpecialMissionPopupClearsItsFlags) {
    Save(40);
    BootToMap();
    int started = 0;
    gm()->hooks.startGame = [&](int stage) { started = stage; };
    // Raised by hand so that the clearing is visible; flags that were never set would pass the
    // checks below without proving it.
    gm()->m_specialmissionchk = gm()->m_specialmissionstart = true;
    pm()->Popup_Push(26);
    ASSERT_TRUE(ShowsWithin(26, 60));
    engine::ScriptedInput::BackKey();
    ASSERT_TRUE(ClosesWithin(26, 120));
    EXPECT_FALSE(gm()->m_specialmissionchk);
    EXPECT_FALSE(gm()->m_specialmissionstart);
    // Extra frames, so that a start delayed past the close would still be caught.
    Step(30);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(gm()->GetGameState(), GAMESTATE::WorldMap);
}
