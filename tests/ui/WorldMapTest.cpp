// The world map's screen and HUD in the real game scene: the greeting on arrival, gold and
// its count-up, the gift box, the coin bank, the free-coin video and its reward cycle.
#include <string>
#include <vector>

#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "tests/ui/StageListFixture.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/screens/WorldMapUI.h"
#include "ui/widgets/WidgetAnimator.h"

namespace {

// Each scene test follows the same order: Save writes the progress, extra Keys values go in after
// it, and BootToMap then starts the game from that store. A key set after the boot would miss the
// values the screens read on the way up. The accessors below look up the singletons at every call
// and keep no pointer, because the gift box test restarts the game once per case.
class WorldMapTest : public StageListFixture {
protected:
    void TearDown() override {
        // The hooks are static and outlive a test, while the free-coin test fills them with
        // lambdas that hold references to its own locals. They are emptied before the base class
        // tears the scene down, so nothing there can call into a dead stack frame.
        WorldMapUI::hooks = {};
        StageListFixture::TearDown();
    }
    static WorldMapUI* ui() { return WorldMapUI::instance; }
    static Popup_Manager* pm() { return Popup_Manager::instance; }
    static GameData& data() { return GameManager::Instance->m_GameData; }
    static std::string Text(engine::UILabel* l) { return l ? l->text() : "<none>"; }
};

TEST(WorldMapTextTest, CaptionsAndCountUpStepsFollowTheirTables) {
    // The pairs sit on both sides of each step's edge. 5000 still counts by 200 and 5001 is the
    // first to use 1000, whereas 100, 500, 50000 and 500000 already belong to the larger step.
    const std::pair<int, int> steps[] = {{0, 20},       {99, 20},        {100, 50},      {499, 50},
                                         {500, 200},    {5000, 200},     {5001, 1000},   {49999, 1000},
                                         {50000, 10000}, {499999, 10000}, {500000, 50000}};
    for (auto [amount, step] : steps) EXPECT_EQ(WorldMapUI::CountUpStep(amount), step) << amount;
    EXPECT_EQ(WorldMapUI::FormatN0(0), "0");
    EXPECT_EQ(WorldMapUI::FormatN0(999), "999");
    EXPECT_EQ(WorldMapUI::FormatN0(1230), "1,230");
    EXPECT_EQ(WorldMapUI::FormatN0(1234567), "1,234,567");
    // The grey colour tag wraps only the held amount, and only while it is short of the goal; at 5
    // of 5 the tags are gone.
    EXPECT_EQ(WorldMapUI::GiftBoxText(4, 5), "[c3c3c3]4[-]/5");
    EXPECT_EQ(WorldMapUI::GiftBoxText(5, 5), "5/5");
    EXPECT_EQ(WorldMapUI::BankText(2999), "[c3c3c3]2999[-]/3000");
    EXPECT_EQ(WorldMapUI::BankText(3000), "3000/3000");
}

TEST_F(WorldMapTest, ArrivalGreetsWithAtMostOnePopupByItsRules) {
    Save(12, {{1, 3}});
    BootToMap();
    auto* map = UI_WorldMap::Instance;
    ASSERT_TRUE(map);
    auto* gm = GameManager::Instance;
    struct Case {
        const char* what;
        bool daily, pending, nextStage, rated;
        int fullAds, rateIndex;
        int greeting;
    };
    // The last column is the popup index that ChooseGreeting returns: 0 daily reward, 7 ad-free
    // offer, 8 rating, -1 none. A rateIndex of 99 lies far above the saved 12, which keeps the
    // rating popup out of the ad cases; 10 is within reach of 12 and 13 is not.
    const Case cases[] = {
        {"daily wins over a pending ad-free offer", true, true, false, false, 4, 99, 0},
        {"the ad-free offer after the 4th result interstitial", false, true, false, false, 4, 99, 7},
        {"and the 8th", false, true, false, false, 8, 99, 7},
        {"not after the 5th", false, true, false, false, 5, 99, -1},
        {"never when arriving through next stage", false, true, true, false, 4, 10, -1},
        {"rate at its threshold", false, false, false, false, 0, 10, 8},
        {"not once rated", false, false, false, true, 0, 10, -1},
        {"not below its threshold", false, false, false, false, 0, 13, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one boot, so every flag and counter the choice depends on is written
        // afresh; a choice changes some of them and would otherwise leak into the next row.
        gm->dailyrewardchk = c.daily;
        pm()->add_displaychk = c.pending;
        pm()->addfree_popupchk = false;
        gm->m_addfreedisplaychk = true;
        gm->m_fulladdisplaycnt = c.fullAds;
        StageItem::isNextPlayButtonClick = c.nextStage;
        data().RateRecodeChk = c.rated;
        data().RateStageIndex = c.rateIndex;
        data().AdsFreeDisplayCnt = 3;
        EXPECT_EQ(map->ChooseGreeting(), c.greeting);
        // Choosing uses up the daily flag, so the same reward can't greet twice.
        EXPECT_FALSE(gm->dailyrewardchk);
        if (c.greeting == 7) {
            // Showing the offer counts it, 3 to 4, in the live data and in the stored key alike.
            EXPECT_EQ(data().AdsFreeDisplayCnt, 4);
            EXPECT_EQ(Keys::Addfreepopupcnt.Get(), 4);
        }
        if (c.greeting == 8) {
            // Here n is the old threshold, 10 * 2 + 1 = 21, not the saved 12.
            EXPECT_EQ(data().RateStageIndex, 21);  // 2n + 1: not again before 21 stages
            EXPECT_EQ(Keys::ratestageindex.Get(), 21);
            EXPECT_TRUE(gm->m_ratepopchk);
        }
    }
    // the daily reward took the turn: the pending offer waits for a later start
    gm->dailyrewardchk = true;
    pm()->add_displaychk = true;
    EXPECT_EQ(map->ChooseGreeting(), 0);
    EXPECT_TRUE(pm()->add_displaychk);
}

TEST_F(WorldMapTest, GoldFliesInThenCountsUpWhileInputWaits) {
    Save(12, {{1, 3}});
    Keys::MyGold.Set(1000);
    BootToMap();
    EXPECT_EQ(Text(ui()->MyGold), "1,000");
    ui()->GoldSetting(730);
    // The total is booked and stored at once, 1000 + 730; only the label lags behind, so leaving
    // during the animation loses no gold.
    EXPECT_EQ(data().MyGold, 1730);
    EXPECT_EQ(Keys::MyGold.Get(), 1730);
    EXPECT_FALSE(GameManager::Instance->m_isTouch);
    ASSERT_TRUE(ui()->dailyrewardgold->gameObject->activeSelf());
    // the flight's end starts the count-up: steps of 200, four frames, past the true value
    ASSERT_TRUE(StepUntil([&] { return ui()->countingUp(); }, 120));
    EXPECT_FALSE(ui()->dailyrewardgold->gameObject->activeSelf());
    // CountUpStep(730) is 200. The label already reads 1200 when counting is first seen,
    // overshoots to 1800, and the last frame replaces it with the true total. Passing values are
    // plain digits; only the final one has its comma.
    std::vector<std::string> shown{Text(ui()->MyGold)};
    while (ui()->countingUp()) {
        Step();
        shown.push_back(Text(ui()->MyGold));
        // Stops the loop if the count-up never ends.
        ASSERT_LT(shown.size(), 20u);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1200", "1400", "1600", "1800", "1,730"}));
    EXPECT_EQ(ui()->MyGold->fontSize(), 30);
    EXPECT_TRUE(GameManager::Instance->m_isTouch);
}

TEST_F(WorldMapTest, LeavingTheMapMidFlightGivesInputBack) {
    Save(12, {{1, 3}});
    BootToMap();
    ui()->GoldSetting(100);
    Step(10);
    // Ten ticks in, the coins are still flying and input is locked. The count-up that normally
    // unlocks it will not be reached, so the state change itself has to release input and hide the
    // coins.
    GameManager::Instance->SetGameState(GAMESTATE::ThreeMatch);
    EXPECT_TRUE(GameManager::Instance->m_isTouch);
    EXPECT_FALSE(ui()->dailyrewardgold->gameObject->activeSelf());
}

TEST_F(WorldMapTest, TheGiftBoxOpensAtItsThresholdAndTheBankShowsItsLook) {
    struct Case {
        int stored, level, stars, used;
        bool opens;
        int levelAfter;
    };
    // What counts is stars minus used: 70 - 10 = 60 opens the last level, 59 does not. Opening at
    // level 1 costs 5, so 6 stars leave 1 over.
    const Case cases[] = {
        {1, 1, 4, 0, false, 1},  // 4 of 5: nothing
        {1, 1, 6, 0, true, 2},
        {5, 5, 70, 10, true, 5},  // 60 at the last level, which stays
        {0, 1, 5, 0, true, 2},    // a stored 0 (no such level) is read as the first
        {9, 5, 59, 0, false, 5},  // and 9 as the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart();
        // A fresh store per case keeps the used stars and the level of the previous one from
        // carrying over.
        prefs = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(prefs);
        Save(12, {{1, 3}}, c.stars);
        Keys::GIFTBOXLEVEL.Set(c.stored);
        Keys::USEDSTAR.Set(c.used);
        // The bank has nothing to do with the gift box; the opens flag is merely reused to cover
        // both of its looks.
        Keys::BANKCOIN.Set(c.opens ? 3000 : 2999);
        BootToMap();
        EXPECT_EQ(data().giftBoxLevel, c.level);
        // Read before the click, since opening may raise the level and with it the price.
        int need = data().GiftBoxStarLevel();
        EXPECT_EQ(Text(ui()->giftBoxStar), WorldMapUI::GiftBoxText(c.stars - c.used, need));
        // Cleared first, so a callback found after the click was put there by that click. The test
        // then calls it in the popup's place, and the assertion stops a case that has none to
        // call.
        pm()->hooks.giftBoxOpened = nullptr;
        ui()->OnClickGiftBoxWithStar();
        ASSERT_EQ((bool)pm()->hooks.giftBoxOpened, c.opens);
        if (c.opens) {
            pm()->hooks.giftBoxOpened();
            EXPECT_EQ(data().usedStar, c.used + need);
            EXPECT_EQ(Keys::USEDSTAR.Get(), c.used + need);
            EXPECT_EQ(data().giftBoxLevel, c.levelAfter);
            EXPECT_EQ(Keys::GIFTBOXLEVEL.Get(), c.levelAfter);
        }
        // the bank: the glowing full look only at 3000
        bool full = c.opens;
        EXPECT_EQ(Text(ui()->bankCoinLabel), WorldMapUI::BankText(full ? 3000 : 2999));
        EXPECT_EQ(ui()->bankCoinIcon->spriteName(), full ? "ui_coinbank_box_notice" : "ui_coinbank_box");
        EXPECT_EQ(ui()->bankCoinIcon->height(), full ? 110 : 83);
        EXPECT_EQ(ui()->bankCoinAnim->activeSelf(), full);
    }
}

TEST_F(WorldMapTest, TheFreeCoinVideoShowsItsStateAndPaysTheRowItShows) {
    bool ready = false;
    std::vector<std::string> videos;
    int cleared = 0;
    Save(12, {{1, 3}});
    Keys::MyGold.Set(0);
    BootToMap();
    // the scene binds the HUD to the ad manager; this test stands in for it
    WorldMapUI::hooks.rewardAdReady = [&] { return ready; };
    // The lambdas record calls instead of playing anything. They capture by reference, so flipping
    // ready later changes what the HUD is told.
    WorldMapUI::hooks.showRewardVideo = [&](const std::string& p) { videos.push_back(p); };
    WorldMapUI::hooks.clearRewardCallback = [&] { ++cleared; };
    auto* ani = ui()->freecoinAnimator;
    auto* time = TimeManager::Instance();
    // nothing loaded: still, and a tap says so with row 199
    ui()->FreeCoinSetting();
    EXPECT_TRUE(ani->GetBool("IDLE_STOP"));
    EXPECT_FALSE(ani->GetBool("IDLE_ANI"));
    ui()->freecoinclick();
    ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(33); }, 30));
    EXPECT_TRUE(videos.empty());
    pm()->Popup_Pop();
    Step(30);
    // loaded and not cooling: it bobs, and a tap plays the "WorldMap" video
    ready = true;
    // The animator bools follow readiness only when FreeCoinSetting runs again; changing the flag
    // alone moves nothing.
    ui()->FreeCoinSetting();
    EXPECT_TRUE(ani->GetBool("IDLE_ANI"));
    EXPECT_FALSE(ui()->freecointime->gameObject->activeSelf());
    ui()->freecoinclick();
    EXPECT_EQ(videos, (std::vector<std::string>{"WorldMap"}));
    EXPECT_EQ(cleared, 1);
    // the reward: row 0 of the ten is gold; the cool-down starts and the index moves on
    const auto& rows = TableDataManager::Instance()->m_FreeRewardlist;
    ASSERT_EQ(rows.size(), 10u);
    ui()->VideoRewardResultSetting();
    ui()->AdsRewardResult();
    // Gold started at 0, so the balance equals the row's reward.
    EXPECT_EQ(data().MyGold, rows[0].reward);
    EXPECT_EQ(data().FreeRewardnowindex, 1);
    EXPECT_EQ(Keys::FreeRewardnowindex.Get(), 1);
    // The stored value is the moment the cool-down ends, in clock ticks, not a length of time.
    EXPECT_EQ(Keys::FreeCoinTime.Get(), time->m_freecointime);
    EXPECT_GT(time->m_freecointime, engine::Clock::NowTicks());
    EXPECT_TRUE(time->freecoinchk);
    EXPECT_TRUE(ui()->freecointime->gameObject->activeSelf());
    // cooling down: a tap does nothing
    ui()->freecoinclick();
    // The video is still reported ready, so it is the cool-down alone that blocks this tap.
    EXPECT_EQ(videos.size(), 1u);
    // a booster row hands over to the reward popup
    data().FreeRewardnowindex = 4;
    ui()->AdsRewardResult();
    EXPECT_TRUE(GameManager::Instance->m_adsRewardchk);
    // the last gold row wraps the cycle to its start
    data().FreeRewardnowindex = 9;
    // Gold has piled up from earlier rewards, so the payment is measured as a difference.
    int before = data().MyGold;
    ui()->AdsRewardResult();
    EXPECT_EQ(data().MyGold, before + rows[9].reward);
    EXPECT_EQ(data().FreeRewardnowindex, 0);
    // a stored index beyond the table pays the row it wraps to
    data().FreeRewardnowindex = 13;
    before = data().MyGold;
    ui()->AdsRewardResult();
    // 13 % 10 is row 3, and the index saved afterwards is 4, not 14: it is brought back into the
    // table as it advances.
    EXPECT_EQ(data().MyGold, before + rows[3].reward);
    EXPECT_EQ(data().FreeRewardnowindex, 4);
}

TEST_F(WorldMapTest, TheNextRewardPictureComesFromItsSlot) {
    Save(12, {{1, 3}});
    BootToMap();
    const auto& rows = TableDataManager::Instance()->m_FreeRewardlist;
    struct Case {
        int index;
        const char* sprite;
        bool amount;
    };
    // Slots 4, 5 and 8 hold boosters, shown without an amount. Indexes past the table wrap: 14
    // shows slot 4 and 17 shows slot 7, a gold row.
    for (Case c : {Case{4, "c_item_01", false}, Case{5, "c_item_02", false}, Case{8, "c_item_03", false},
                   Case{14, "c_item_01", false}, Case{0, "gold_05", true}, Case{17, "gold_05", true}}) {
        SCOPED_TRACE(c.index);
        ui()->SetAdsRewardImage(c.index);
        EXPECT_EQ(ui()->rewardSprite->spriteName(), c.sprite);
        EXPECT_EQ(ui()->rewardText->gameObject->activeSelf(), c.amount);
        if (c.amount) EXPECT_EQ(Text(ui()->rewardText), "+" + std::to_string(rows[(size_t)(c.index % 10)].reward));
        // the pictures match the rows they stand for
        EXPECT_EQ(rows[(size_t)(c.index % 10)].type, c.amount ? 0 : 1);
    }
    ui()->SetAdsRewardImage(-1);  // nothing changes
    // The picture is the one left by index 17, the last case of the loop.
    EXPECT_EQ(ui()->rewardSprite->spriteName(), "gold_05");
}

TEST_F(WorldMapTest, TheStageButtonShowsAndHidesTheNextStagePanel) {
    Save(12, {{1, 3}});
    BootToMap();
    auto* dock = DirectPlayUI::instance;
    // The panel is already open on arrival, so the first tap closes it. The icon must change with
    // the flag: 45 while open, 44 while closed.
    ASSERT_TRUE(dock->isDirectPlayActive);
    EXPECT_EQ(ui()->stageBtnSprite->spriteName(), "new_picon_45");
    Tap(ui()->stageBtnSprite->gameObject);
    EXPECT_FALSE(dock->isDirectPlayActive);
    EXPECT_EQ(ui()->stageBtnSprite->spriteName(), "new_picon_44");
    Tap(ui()->stageBtnSprite->gameObject);
    EXPECT_TRUE(dock->isDirectPlayActive);
    EXPECT_EQ(ui()->stageBtnSprite->spriteName(), "new_picon_45");
}

}  // namespace
