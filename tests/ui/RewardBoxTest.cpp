// The reward box: which stages get one, its single flight while the board waits, the weighted
// prize and the offer's outcomes.
#include "core/TableDataManager.h"
#include "platform/AdStandIn.h"
#include "services/ads/UnifiedAdManager.h"
#include "tests/ui/StageHudFixture.h"
#include "ui/popups/TwoButtonPopup.h"
#include "ui/screens/RewardBox.h"

using engine::GameObject;

namespace {

// Puts the box on the stage screen and replaces what the HUD reads, so a test can pick the stage
// number and the board's step without playing a real match.
class RewardBoxTest : public StageHudFixture {
protected:
    void SetUp() override {
        StageHudFixture::SetUp();
        // the box lives on the stage screen
        gm->SetGameState(GAMESTATE::ThreeMatch);
        // One frame after the change of state, so the stage screen is up before the box is looked
        // up.
        Step();
        box = RewardBox::Instance;
        ASSERT_TRUE(box);
    }
    // the HUD reads a stage of that number, waiting and in play
    void FakeStage(int n) {
        // The stage and the step are read through this fixture at each call, so a test can change
        // step later and the HUD sees it at once. The stage number is copied and stays fixed until
        // the next FakeStage.
        hud->link.stage = [this] { return &stage; };
        hud->link.stageIndex = [n] { return n; };
        hud->link.step = [this] { return step; };
        hud->link.matchState = [] { return MatchState::Playing; };
    }
    // Builds prize rows with just an index and a weight, which is what the draw needs.
    static std::vector<FreeBox> Rows(std::vector<int> weights) {
        std::vector<FreeBox> rows;
        for (size_t i = 0; i < weights.size(); ++i) {
            FreeBox r;
            r.index = (int)i;
            r.rate1 = weights[i];
            rows.push_back(r);
        }
        return rows;
    }
    // starts in which a flight is due, of n
    int Flights(int stageNumber, int n) {
        FakeStage(stageNumber);
        int due = 0;
        for (int i = 0; i < n; ++i) {
            box->ReStart();
            // ReStart rolls anew each time. A start with a flight due leaves Count below MaxCount,
            // and a start without one leaves Count already at the limit.
            due += box->Count < box->MaxCount;
        }
        return due;
    }

    RewardBox* box = nullptr;
    Stage stage;
    StepType step = StepType::Wait;
};

// Stage 22 must never get a box and stage 23 is the first that may. At seven in a hundred, 1000
// starts give about 70 flights, and the bounds of 40 and 110 are wide enough for ordinary luck.
TEST_F(RewardBoxTest, OnlyStagesFromTwentyThreeGetABoxAboutSevenTimesInAHundred) {
    EXPECT_EQ(Flights(22, 400), 0);
    int due = Flights(23, 1000);
    EXPECT_GT(due, 40);
    EXPECT_LT(due, 110);
    // no stage controller: no box
    hud->link.stage = [] { return (const Stage*)nullptr; };
    // The stage number is still 23 from the call above, so the missing stage is what keeps the box
    // away here.
    int none = 0;
    for (int i = 0; i < 300; ++i) {
        box->ReStart();
        none += box->Count < box->MaxCount;
    }
    EXPECT_EQ(none, 0);
}

// The weights 1, 0, 3 have the running totals 1, 1, 4, and the pick is the first row whose total
// is above the roll. Roll 0 gives row 0, rolls 1 to 3 give row 2, and the row of weight 0 can
// never come up.
TEST_F(RewardBoxTest, WeightedPickAndAnEmptyTable) {
    auto rows = Rows({1, 0, 3});
    struct Case {
        int r, row;
    };
    for (Case c : {Case{0, 0}, Case{1, 2}, Case{2, 2}, Case{3, 2}}) EXPECT_EQ(RewardBox::PickRow(rows, c.r), c.row) << c.r;
    // PickRow writes the running totals into the rows it is given, and the last one is the sum of
    // all weights.
    EXPECT_EQ(rows[2].accumulateRate1, 4);
    auto none = Rows({});
    EXPECT_EQ(RewardBox::PickRow(none, 0), -1);
    auto zero = Rows({0, 0});
    EXPECT_EQ(RewardBox::PickRow(zero, 0), -1);
    // the booster named by a prize's digits
    for (auto [kind, index] : std::vector<std::pair<std::string, int>>{
             {"c_item_01", 0}, {"c_item_03", 2}, {"c_item_04", -1}, {"c_item_00", -1}, {"gold", -1}})
        EXPECT_EQ(RewardBox::BoosterIndex(kind), index) << kind;

    // with no prizes to draw from, no stage gets a box
    auto* tables = TableDataManager::Instance();
    // The tables are shared by the whole program, so the real prize list is kept and put back at
    // the end for the tests that follow.
    auto keep = tables->m_FreeBoxlist;
    tables->m_FreeBoxlist = Rows({0, 0, 0});
    EXPECT_EQ(Flights(40, 300), 0);
    tables->m_FreeBoxlist.clear();
    EXPECT_EQ(Flights(40, 300), 0);
    tables->m_FreeBoxlist = keep;
}

TEST_F(RewardBoxTest, OneFlightAfterTheDelayOnlyWhileTheBoardWaitsAndNoPopupIsUp) {
    // Stage 30 is far enough for a box, but most starts roll none, so the loop restarts until a
    // flight is due.
    FakeStage(30);
    while (box->Count >= box->MaxCount) box->ReStart();
    // Copied now because the field itself grows by 3 when the flight starts, which is checked
    // further down.
    const int delay = box->m_StartDelayTiem;
    EXPECT_GE(delay, 30);
    EXPECT_LT(delay, 120);
    step = StepType::Matching;
    // Half a second more than the full delay at 60 frames a second, so the busy board is the one
    // thing left that can hold the box back.
    Step(delay * 60 + 30);
    EXPECT_FALSE(box->isPlay) << "a busy board holds it back";
    // a popup stops the clock
    pm->Popup_Push(17);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(17); }, 60));
    // The board is set to waiting only once the popup is up, so from here the popup alone has to
    // stop the flight.
    step = StepType::Wait;
    Step(60);
    EXPECT_FALSE(box->isPlay);
    BackKey();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    // Five frames are enough because the delay had run out before the popup opened. Closing it
    // must not start the wait over.
    ASSERT_TRUE(StepUntil([&] { return box->isPlay; }, 5));
    EXPECT_TRUE(box->m_RewardBoxObj->activeSelf());
    EXPECT_EQ(box->Count, 1);
    EXPECT_EQ(box->m_StartDelayTiem, delay + 3);
    // the box crosses in 21 s: the middle at 7 s, still there at 14 s, gone at 21 s
    Step(7 * 60 + 2);
    EXPECT_NEAR(box->m_ShaftObj->localPosition.x, 0, 1);
    // Together with the step before, this is 832 frames, just short of the 840 at which the 14 s
    // are over.
    Step(7 * 60 - 10);
    EXPECT_NEAR(box->m_ShaftObj->localPosition.x, 0, 1);
    ASSERT_TRUE(StepUntil([&] { return !box->isPlay; }, 7 * 60 + 30));
    EXPECT_FALSE(box->m_RewardBoxObj->activeSelf());
    // The box ends as far out on the other side as it started.
    EXPECT_NEAR(box->m_ShaftObj->localPosition.x, -RewardBox::kStartX, 1);
    // no second flight in this stage
    Step(200 * 60);
    EXPECT_FALSE(box->isPlay);
}

TEST_F(RewardBoxTest, TappedThenRefusedLeavesNoRewardAndNoSecondFlight) {
    FakeStage(30);
    while (box->Count >= box->MaxCount) box->ReStart();
    // Moves the clock straight to the end of the delay, so the flight starts without stepping
    // through it.
    box->m_Time = (float)box->m_StartDelayTiem;
    Step(2);
    ASSERT_TRUE(box->isPlay);
    Step(5 * 60);  // on screen by now
    Tap(box->m_RewardBoxObj);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(42); }, 60));
    EXPECT_FALSE(box->m_RewardBoxObj->activeSelf());
    // The flag is up while the offer is open. Refusing must take it down again, or it would
    // outlive an offer that paid nothing.
    ASSERT_TRUE(UnifiedAdManager::instance->adRewardResult);
    Step(30);
    pm->popup_list[42]->GetComponent<TwoButtonPopup>()->OnCloseClickButton();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    EXPECT_FALSE(box->isPlay);
    EXPECT_FALSE(UnifiedAdManager::instance->adRewardResult);
    Step(200 * 60);
    EXPECT_FALSE(box->isPlay);
}

// Sets each prize by hand and calls RewardResult directly, so neither a flight nor an offer is
// needed. Types 2, 1 and 0 are moves, a booster and gold.
TEST_F(RewardBoxTest, PrizesGrantMovesBoostersOrGold) {
    FakeStage(30);
    int moves = 0;
    hud->link.moveAdd = [&](int n) { moves += n; };
    gm->m_GameData.MyItemCnt = {1, 1, 1, 1};
    gm->m_GameData.MyGold = 100;
    struct Case {
        int type;
        std::string kind;
        int reward;
        int moves, gold;
        std::array<int, 4> boosters;
    };
    const Case cases[] = {
        {2, "move_plus", 5, 5, 100, {1, 1, 1, 1}},
        {1, "c_item_02", 1, 0, 100, {1, 2, 1, 1}},
        {1, "c_item_07", 1, 0, 100, {1, 1, 1, 1}},  // names no booster 1 to 3: nothing
        {0, "gold_02", 100, 0, 200, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Every case starts from the same counts, so what an earlier prize added cannot hide a
        // mistake in a later one.
        moves = 0;
        gm->m_GameData.MyItemCnt = {1, 1, 1, 1};
        gm->m_GameData.MyGold = 100;
        box->m_CurrentReward = {};
        box->m_CurrentReward.type = c.type;
        box->m_CurrentReward.kind = c.kind;
        box->m_CurrentReward.reward = c.reward;
        box->RewardResult();
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(gm->m_GameData.MyGold, c.gold);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(gm->m_GameData.MyItemCnt[i], c.boosters[i]) << i;
        // Picks the one case that really grants a booster; c_item_07 has the same type but adds
        // nothing. The digits 02 mean index 1, whose effect shows for two seconds.
        if (c.type == 1 && c.boosters[1] == 2) {
            EXPECT_EQ(Keys::MyItem(1).Get(), 2);
            EXPECT_TRUE(box->ChshItemEffects[1]->activeSelf());
            Step(2 * 60 + 2);
            EXPECT_FALSE(box->ChshItemEffects[1]->activeSelf());
        }
        if (c.type == 0) {
            EXPECT_EQ(Keys::MyGold.Get(), 200);
            // Gold brings up the popup in slot 41, which is closed again so that nothing is left
            // open after the case.
            ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(41); }, 60));
            BackKey();
            StepUntil([&] { return !pm->IsOpen(); }, 120);
        }
    }
}

}  // namespace
