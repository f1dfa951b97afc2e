// The reward and offer popups in the real game scene: the daily draw and its grant, the
// video booster card, the attendance days, the star gift box (its rolls, its one payment and
// its one doubling), the special-mission reward, the coin bank, the gateway unlock and the
// pacing of result interstitials.
#include <functional>
#include <string>
#include <vector>

#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "platform/StoreStandIn.h"
#include "tests/ui/StageListFixture.h"
#include "ui/popups/AttendRewardItem.h"
#include "ui/popups/AttendRewardPop.h"
#include "ui/popups/CoinBankPop.h"
#include "ui/popups/DailyRewardPop.h"
#include "ui/popups/GateWayPop.h"
#include "ui/popups/GiftBoxPop.h"
#include "ui/popups/MissionRewardPop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/ShopLinks.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/screens/WorldMapUI.h"

namespace {

// Boots a saved game to the map and opens popups by slot. The helpers deal with what would
// otherwise get in the way of a test: popups shown on arrival, coin flights that block input, and
// popups still closing.
class RewardPopupsTest : public StageListFixture {
protected:
    void SetUp() override {
        StageListFixture::SetUp();
        StoreStandIn::ResetForTests();
    }
    // The links are shared and outlive a test, while the callbacks put into them refer to its
    // local variables, so they are cleared here. The store is reset before and after each test for
    // the same reason of shared state.
    void TearDown() override {
        ShopLinks::Get().showRewardVideo = nullptr;
        ShopLinks::Get().showInterstitial = nullptr;
        StoreStandIn::ResetForTests();
        StageListFixture::TearDown();
    }
    // The gold and progress are stored before the game boots, because start-up reads them from the
    // save.
    void Boot(int cleared = 30, int gold = 1000) {
        Save(cleared, {{1, 3}});
        Keys::MyGold.Set(gold);
        BootToMap();
        while (pm()->IsOpen()) pm()->Popup_Pop();  // whatever greeted the arrival
        Step(40);
    }
    // Pushes the popup of a slot and returns its component once it is on screen. The check inside
    // is an EXPECT because gtest's fatal asserts work only in functions that return nothing.
    template <class P>
    P* Open(int slot) {
        pm()->popup_index = slot;
        pm()->Popup_Push(slot);
        EXPECT_TRUE(StepUntil([&] { return pm()->IsShowing(slot); }, 60)) << slot;
        return pm()->popup_list[(size_t)slot]->GetComponent<P>();
    }
    // a coin flight on the map holds input until its count-up ends
    void WaitTouch() { ASSERT_TRUE(StepUntil([] { return GameManager::Instance->m_isTouch; }, 400)); }
    // A popup can be asked for but not yet open, so both conditions have to be clear before the
    // test goes on.
    void CloseAll() {
        ASSERT_TRUE(StepUntil([&] { return !pm()->IsOpen() && !pm()->IsShowPending(); }, 120));
        Step(2);
    }
    // Looked up at each call and not kept, because a test may restart the game and the old manager
    // would be gone.
    static Popup_Manager* pm() { return Popup_Manager::instance; }
    static GameData& data() { return GameManager::Instance->m_GameData; }
    static TableDataManager* tables() { return TableDataManager::Instance(); }
};

// Each case boots a fresh game with one row in the table and checks the gold and boosters before
// and after the popup closes. The grant belongs to the close, not to the opening.
TEST_F(RewardPopupsTest, TheDailyDrawShowsItsRowAndGrantsItOnClose) {
    struct Case {
        const char* what;
        // The second field tells the kind: 0 is gold, 1 a booster, 2 a truck use. For gold, the
        // third field is the amount before stage 21 and the fourth the amount from then on, so 100
        // and 200 here. For a booster, the third field is its index.
        DailyReward row;
        int cleared;
        int gold;                 // gold granted
        int booster, boosterAdd;  // booster granted
        std::string label;
    };
    const Case cases[] = {
        {"gold before stage 21", {0, 0, 100, 200}, 20, 100, -1, 0, "100"},
        {"gold from stage 21", {0, 0, 100, 200}, 21, 200, -1, 0, "200"},
        {"a booster", {0, 1, 2, 0}, 30, 0, 2, 1, ""},
        {"a truck use", {0, 2, 0, 0}, 30, 0, -1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(c.cleared);
        tables()->m_DailyReward = {c.row};  // the draw can land only here
        int gold = data().MyGold;
        // A copy, so the counts can still be compared after the grant has changed the live ones.
        std::vector<int> items = data().MyItemCnt;
        auto* pop = Open<DailyRewardPop>(0);
        ASSERT_TRUE(pop);
        EXPECT_EQ(pop->title->text(), tables()->GetLocalizeText(119));
        if (!c.label.empty()) EXPECT_EQ(pop->DailyRewardLabel->text(), c.label);
        // The booster names start at text 48, so booster 2 is named by text 50.
        if (c.booster >= 0) EXPECT_EQ(pop->DailyRewardLabel->text(), tables()->GetLocalizeText(48 + c.booster));
        EXPECT_EQ(data().MyGold, gold);  // nothing before the close
        pop->OkClick();
        CloseAll();
        EXPECT_EQ(data().MyGold, gold + c.gold);
        EXPECT_EQ(Keys::MyGold.Get(), gold + c.gold);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(data().MyItemCnt[(size_t)i], items[(size_t)i] + (i == c.booster ? c.boosterAdd : 0)) << i;
        EXPECT_FALSE(TimeManager::Instance()->DailyCheck());  // the gate restarted
        // The next case needs its own progress and an unused daily gate, so the game is started
        // again.
        Restart();
    }
}

// The same slot as the daily draw, but here the booster is granted as the popup opens and closing
// adds nothing. The second index is the last row, so the saved position must wrap: with n rows, (n
// - 1 + 1) % n = 0.
TEST_F(RewardPopupsTest, TheVideoCardGrantsItsBoosterAtOnceTimeMachineIncluded) {
    Boot();
    auto& rows = tables()->m_FreeRewardlist;
    FreeReward timeMachine{10, 60, 1, 4, 1};
    rows.push_back(timeMachine);
    for (int index : {4, (int)rows.size() - 1}) {
        SCOPED_TRACE(index);
        // Kinds count from 1 and boosters from 0, so kind 1 is booster 0 and shows the sprite
        // c_item_01.
        int b = rows[(size_t)index].kind - 1;
        int before = data().MyItemCnt[(size_t)b];
        data().FreeRewardnowindex = index;
        // This flag makes slot 0 show the video's booster instead of the daily draw. The different
        // title text proves which of the two came up.
        GameManager::Instance->m_adsRewardchk = true;
        auto* pop = Open<DailyRewardPop>(0);
        EXPECT_EQ(pop->title->text(), tables()->GetLocalizeText(18));
        EXPECT_EQ(pop->DailyRewardSpr->spriteName(), "c_item_0" + std::to_string(b + 1));
        EXPECT_EQ(pop->DailyRewardLabel->text(), tables()->GetLocalizeText(48 + b));
        EXPECT_EQ(data().MyItemCnt[(size_t)b], before + 1);
        EXPECT_EQ(Keys::MyItem(b).Get(), before + 1);
        EXPECT_EQ(Keys::FreeRewardnowindex.Get(), (index + 1) % (int)rows.size());
        pop->OkClick();
        CloseAll();
        EXPECT_EQ(data().MyItemCnt[(size_t)b], before + 1);  // nothing more on the close
    }
}

TEST_F(RewardPopupsTest, AttendanceAdvancesOncePerDayAndWraps) {
    Boot();
    const auto& rows = tables()->attendRewardList;
    ASSERT_EQ(rows.size(), 7u);
    // the first attendance ever is day 0, gold
    int gold = data().MyGold;
    // Goes through the manager's own entry and not a plain push, since the day is advanced and its
    // reward granted on this path.
    pm()->ShowDailyRewardPopup();
    ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(43); }, 60));
    auto* board = pm()->popup_list[43]->GetComponent<AttendRewardPop>();
    EXPECT_EQ(data().GetAttendDayIndex(), 0);
    EXPECT_EQ(data().MyGold, gold + rows[0].reward);
    EXPECT_EQ(board->attendRewards[0]->dailyCheck->spriteName(), "ui_attendpopup_dailychk");
    EXPECT_FALSE(board->attendRewards[1]->dailyCheck->gameObject->activeSelf());
    WaitTouch();
    board->OkClick();
    CloseAll();
    // the same day again: the board, no grant
    int after = data().MyGold;
    pm()->ShowDailyRewardPopup();
    ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(43); }, 60));
    EXPECT_EQ(data().GetAttendDayIndex(), 0);
    // The day index and the gold both stay as they were, so opening the board again on the same
    // day is harmless to the save.
    EXPECT_EQ(data().MyGold, after);
    board->OkClick();
    CloseAll();
    // the next days: day 1 is a booster, past days are ticked
    for (int day = 1; day <= 7; ++day) {
        // A full day passes on the test clock, which is what allows the next attendance.
        clock->AdvanceSeconds(24 * 3600);
        // With seven days on the board, the last round has day 7 and 7 % 7 = 0, so it lands on the
        // first day's gold again.
        int b = rows[(size_t)(day % 7)].reward;
        // On a gold day the reward is an amount and not a booster index, so it is limited to 3 to
        // stay inside the four counts. The value read is used on booster days only.
        int items = data().MyItemCnt[(size_t)std::min(b, 3)];
        int g = data().MyGold;
        pm()->ShowDailyRewardPopup();
        ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(43); }, 60));
        EXPECT_EQ(data().GetAttendDayIndex(), day % 7);
        if (AttendRewardPop::IsBoosterDay(day % 7))
            EXPECT_EQ(data().MyItemCnt[(size_t)b], items + rows[(size_t)(day % 7)].count) << day;
        else
            EXPECT_EQ(data().MyGold, g + rows[(size_t)(day % 7)].reward) << day;
        // Left out when the board wraps, because day 0 is then today and not a past day with a
        // tick.
        if (day % 7 > 0) EXPECT_EQ(board->attendRewards[0]->dailyCheck->spriteName(), "Arrow_02");
        WaitTouch();
        board->OkClick();
        CloseAll();
    }
}

// Both ends of each range are checked: 1 to 35 is gift 3, which is gold, 36 to 70 is gift 0, 71 to
// 95 is gift 1, and 96 to 99 is gift 2.
TEST(GiftBoxRollTest, RollsMapToGiftsAtTheirBoundaries) {
    const std::pair<int, int> rolls[] = {{1, 3}, {35, 3}, {36, 0}, {70, 0}, {71, 1}, {95, 1}, {96, 2}, {99, 2}};
    for (auto [r, gift] : rolls) EXPECT_EQ(GiftBoxPop::GiftForRoll(r), gift) << r;
}

TEST_F(RewardPopupsTest, TheGiftBoxPaysOnceOpensAndDoublesOnce) {
    Boot();
    int paid = 0;
    // Counts how often an opening is reported, so two clicks in a row must still leave it at 1.
    pm()->hooks.giftBoxOpened = [&] { ++paid; };
    std::function<void()> reward;
    // The callback is kept and not run, so the test can call it twice and see whether the doubling
    // is paid twice.
    ShopLinks::Get().showRewardVideo = [&](const std::string& p, std::function<void()> r) {
        EXPECT_EQ(p, "GiftBox");
        reward = std::move(r);
    };
    auto* box = Open<GiftBoxPop>(44);
    int gold = data().MyGold;
    std::vector<int> items = data().MyItemCnt;
    box->OnClickOpenGiftBox();
    box->OnClickOpenGiftBox();
    EXPECT_EQ(paid, 1);
    ASSERT_TRUE(StepUntil([&] { return box->opened(); }, 120));
    // both gifts granted
    int goldGifts = (box->giftIndex1 == 3) + (box->giftIndex2 == 3);
    EXPECT_EQ(data().MyGold, gold + 200 * goldGifts);
    // say both were gold: the doubling adds 400 and shows 400 on each
    box->giftIndex1 = box->giftIndex2 = 3;
    WaitTouch();
    int before = data().MyGold;
    box->OnClickMultipleReward();
    ASSERT_TRUE(reward);
    reward();
    reward();
    EXPECT_EQ(data().MyGold, before + 400);
    EXPECT_EQ(box->itemCount1->text(), "400");
    EXPECT_EQ(box->itemCount2->text(), "400");
    EXPECT_TRUE(box->multipleRewardCover->activeSelf());
    // Emptied so that the check after the next click can tell a new offer from the old callback.
    reward = nullptr;
    box->OnClickMultipleReward();
    EXPECT_FALSE(reward);  // offered once
    // the back key is ignored; taking closes it, and no payment is left for the next box
    WaitTouch();
    pm()->BackKey();
    EXPECT_TRUE(pm()->IsShowing(44));
    box->OnClickGetReward();
    CloseAll();
    // A fresh box opened without a payment must not report an opening, so the count stays at 1.
    Open<GiftBoxPop>(44)->OnClickOpenGiftBox();
    EXPECT_EQ(paid, 1);
    // what the first opening granted went to the boosters or the gold
    int boosterGifts = 2 - goldGifts, added = 0;
    // Gifts 0 to 2 are boosters, so whatever was not gold has to appear in these three counts. The
    // doubling was paid in gold and does not disturb the sum.
    for (int i = 0; i < 3; ++i) added += data().MyItemCnt[(size_t)i] - items[(size_t)i];
    EXPECT_EQ(added, boosterGifts);
}

TEST_F(RewardPopupsTest, TheMissionRewardResetsTheLevelAddsATruckAndGold) {
    Boot();
    auto& rows = tables()->m_missiongold;
    ASSERT_FALSE(rows.empty());
    // The rows are a reference to the live table, so the popup sees this grade. The hook below
    // says part 0, which makes the popup use this row.
    rows[0].rewardtruck = -3;  // a negative grade counts as grade 0
    pm()->hooks.currentPart = [] { return 0; };
    data().NowMissionLevel = 5;
    size_t trucks = data().MyFoodTruckData.gradelist.size();
    int gold = data().MyGold;
    auto* pop = Open<MissionRewardPop>(27);
    // The level was set in memory only, so finding 5 in the store shows that opening the popup
    // saves it.
    EXPECT_EQ(Keys::nowmissionlevel.Get(), 5);
    EXPECT_EQ(pop->rewardtruckgrade, 0);
    EXPECT_EQ(pop->truckgrade->text(), "0Grade");
    pop->RewardClick();
    // The second click must do nothing: the checks below allow exactly one more truck and one
    // payment of gold.
    pop->RewardClick();
    EXPECT_EQ(data().NowMissionLevel, 0);
    EXPECT_EQ(Keys::nowmissionlevel.Get(), 0);
    EXPECT_EQ(TimeManager::Instance()->m_missionremaintime, 0);
    ASSERT_EQ(data().MyFoodTruckData.gradelist.size(), trucks + 1);
    EXPECT_EQ(data().MyFoodTruckData.gradelist.back().truckgrade, 0);
    EXPECT_EQ(data().MyGold, gold + rows[0].rewardgold);
}

// Tests the bank one coin short of full and exactly full. At 2999 the cover is on and the text is
// 367; at 3000 the cover is gone and the text is 366. The short case comes first because buying
// empties the bank.
TEST_F(RewardPopupsTest, TheCoinBankLabelsItsFillAndCountsOnlyWhatArrived) {
    Boot(30, 5000);
    for (int coins : {2999, 3000}) {
        SCOPED_TRACE(coins);
        data().bankCoin = coins;
        auto* bank = Open<CoinBankPop>(45);
        EXPECT_EQ(bank->bankCoinLabel->text(), WorldMapUI::BankText(coins));
        EXPECT_EQ(bank->bankCoinCover->activeSelf(), coins < 3000);
        EXPECT_EQ(bank->description->text(), tables()->GetLocalizeText(coins < 3000 ? 367 : 366));
        // A search for the mark that may match only at position 0, so this checks that the price
        // text begins with it.
        EXPECT_EQ(bank->originPrice->text().rfind("[s]", 0), 0u);
        // opening counts nothing up: the label shows the gold as it is
        EXPECT_FALSE(bank->countingUp());
        EXPECT_EQ(bank->moneyLabel->text(), WorldMapUI::FormatN0(5000));
        if (coins == 3000) {
            bank->BuyClick();
            // The purchase waits on the store's sheet until the test presses buy, so the bank is
            // emptied by the confirmed purchase.
            ASSERT_EQ(StoreStandIn::Showing(), StoreStandIn::Sheet::Confirm);
            StoreStandIn::PressBuy();
            EXPECT_EQ(data().bankCoin, 0);
            EXPECT_TRUE(bank->countingUp());
            ASSERT_TRUE(StepUntil([&] { return !bank->countingUp(); }, 120));
            // When the count-up ends, the label must match the gold really held and not just the
            // amount that was flying in.
            EXPECT_EQ(bank->moneyLabel->text(), WorldMapUI::FormatN0(data().MyGold));
            EXPECT_TRUE(bank->openedContent->activeSelf());
        }
        WaitTouch();
        bank->BackButtonClick();
        CloseAll();
    }
}

// Starts with 100 gold, which has to be less than the price in row 13 for the first click to lead
// to the shop.
TEST_F(RewardPopupsTest, TheGatewayOpensTheShopWhenShortAndUnlocksWithEnough) {
    Boot(30, 100);
    int price = tables()->m_buyprice[13].buyprice;
    auto* gate = Open<GateWayPop>(11);
    EXPECT_EQ(gate->unlockgold, price);
    EXPECT_EQ(gate->needgold->text(), std::to_string(price));
    gate->UnlockClick();
    ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(2); }, 60));
    EXPECT_EQ(data().MyGold, 100);
    // The shop in slot 2 opens over the gateway, which stays up beneath it, so the player comes
    // back to the same popup.
    EXPECT_TRUE(pm()->IsShowing(11));
    // more gold, the shop closes over it: its label follows
    data().MyGold = price + 50;
    pm()->Popup_Pop();
    Step(2);
    EXPECT_EQ(gate->mygold->text(), WorldMapUI::FormatN0(price + 50));
    gate->UnlockClick();
    // A second click must not charge again: price + 50 less one price leaves the 50 checked below.
    gate->UnlockClick();
    EXPECT_EQ(data().MyGold, 50);
    EXPECT_EQ(Keys::MyGold.Get(), 50);
    EXPECT_TRUE(GameManager::Instance->unclokgoldchk);
    CloseAll();
    EXPECT_FALSE(pm()->IsShowing(11));
}

// Two limits apply one after the other. From 10 cleared stages an interstitial is allowed, but it
// is shown only from 14. Removed ads or a running cooldown forbid it at any progress.
TEST_F(RewardPopupsTest, ResultInterstitialsArePacedByProgressAdsAndTheCooldown) {
    struct Case {
        int cleared;
        bool adsFree, cooled;
        bool allowed, shown;
    };
    // The values 9, 10, 13 and 14 sit on both sides of the two limits. The two further rows at 14
    // change one condition each, so each is shown to block on its own.
    const Case cases[] = {
        {9, false, true, false, false},  {10, false, true, true, false}, {12, false, true, true, false},
        {13, false, true, true, false},  {14, false, true, true, true},  {14, true, true, false, false},
        {14, false, false, false, false}, {30, false, true, true, true},
    };
    Boot();
    int shows = 0;
    ShopLinks::Get().showInterstitial = [&] { ++shows; };
    auto* gm = GameManager::Instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cleared) + (c.adsFree ? " ads removed" : "") + (c.cooled ? "" : " cooling"));
        pm()->hooks.totalNowStage = [&] { return c.cleared; };
        data().AdsFreeChk = c.adsFree;
        // Set anew for every case, because an interstitial that was shown clears it and would
        // leave the next case cooling down.
        gm->m_gameresult_add_displaychk = c.cooled;
        // The counter keeps its value from case to case, so only its change is compared.
        int count = gm->m_fulladdisplaycnt;
        shows = 0;
        EXPECT_EQ(pm()->addisplaychk(), c.allowed);
        pm()->adddisplaysetting();
        EXPECT_EQ(shows, c.shown ? 1 : 0);
        EXPECT_EQ(gm->m_fulladdisplaycnt, count + (c.shown ? 1 : 0));
        if (c.shown) EXPECT_FALSE(gm->m_gameresult_add_displaychk);  // the 70 s wait starts again
    }
}

}  // namespace
