// The ad manager over the desktop ad stand-in, in the game scene: banners in their slots,
// the interstitial shown and reloaded, rewarded video paid only on a full view, the reward
// dispatch, and the retries on the unscaled clock.
#include "core/GameManager.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "tests/services/AdFixture.h"

using engine::LogCapture;

namespace {

class AdManagerTest : public AdFixture {};

TEST_F(AdManagerTest, AtMostOneBannerIsUpInItsSlotAndItsSizeComesFromTheSlot) {
    ads->ShowBanner(BannerType::Top);
    Seconds(1);
    EXPECT_EQ(AdStandIn::BannerUnit(), ads->BannerTopID);
    engine::Rect top = AdStandIn::BannerRect();
    EXPECT_NEAR(top.height, UnifiedAdManager::BannerSlotHeight(BannerType::Top), 0.01f);
    EXPECT_NEAR(top.y + top.height, 568, 0.01f);  // against the top edge
    // 50 dp at the screen's dpi, in the units of a UI 1136 high
    EXPECT_NEAR(ads->BannerHeight(), 96 * 50 / 160.f * 1136.f / engine::Screen::height, 0.01f);
    EXPECT_NEAR(ads->BannerHeight(), top.height, 0.01f);

    ads->ShowBanner(BannerType::Result);  // the top banner goes at once
    EXPECT_FALSE(ads->HasBanner(BannerType::Top));
    EXPECT_EQ(AdStandIn::BannerUnit(), "");
    Seconds(1);
    EXPECT_EQ(AdStandIn::BannerUnit(), ads->BannerResultID);
    EXPECT_NEAR(AdStandIn::BannerRect().y + AdStandIn::BannerRect().height / 2, 0, 0.01f);

    ads->ShowBanner(BannerType::Bottom);
    Seconds(1);
    EXPECT_EQ(AdStandIn::BannerUnit(), ads->BannerBottomID);
    EXPECT_NEAR(AdStandIn::BannerRect().y, -568, 0.01f);

    ads->ShowBanner(5);  // no such slot: every banner goes, none comes
    Seconds(1);
    EXPECT_EQ(AdStandIn::BannerUnit(), "");
    for (auto t : {BannerType::Top, BannerType::Result, BannerType::Bottom}) EXPECT_FALSE(ads->HasBanner(t));
}

TEST_F(AdManagerTest, WithAdsRemovedOrBeforeConsentShowBannerChangesNothing) {
    ads->ShowBanner(BannerType::Top);
    Seconds(1);
    gm->m_GameData.AdsFreeChk = true;
    ads->ShowBanner(BannerType::Result);
    Seconds(1);
    EXPECT_EQ(AdStandIn::BannerUnit(), ads->BannerTopID);
    gm->m_GameData.AdsFreeChk = false;
    ads->ADXInit = false;
    ads->ShowBanner(BannerType::Result);
    Seconds(1);
    EXPECT_EQ(AdStandIn::BannerUnit(), ads->BannerTopID);
    ads->DestroyAllBanner();
    EXPECT_EQ(AdStandIn::BannerUnit(), "");
}

TEST_F(AdManagerTest, ABannerWithoutFillIsLoggedAndNotRetried) {
    LogCapture log;
    AdStandIn::SetFill("never");
    ads->ShowBanner(BannerType::Top);
    Seconds(30);
    EXPECT_EQ(AdStandIn::BannerUnit(), "");
    EXPECT_EQ(log.Count("Banner Ad Load Failed3"), 1u);
}

TEST_F(AdManagerTest, TheInterstitialCoversTheGameCountsDownAndIsReloadedAfterItsClose) {
    ads->ShowInterstitial();
    Step(2);
    EXPECT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::Interstitial);
    EXPECT_TRUE(app.covered());
    EXPECT_EQ(engine::Time::timeScale, 0);  // the game stands still under the ad
    EXPECT_EQ(probe->heard, (std::vector<bool>{true}));
    EXPECT_TRUE(ads->isPaused);
    // only the overlay's own camera draws it (a game camera drawing it offscreen made the
    // window re-rasterise its sprites every frame)
    int seeing = 0;
    for (engine::Camera* c : engine::Camera::ByDepth()) seeing += c->SeesLayer(AdStandIn::kOverlayLayer);
    EXPECT_EQ(seeing, 1);
    Seconds(5);
    EXPECT_TRUE(AdStandIn::CountdownDone());
    PressClose();
    EXPECT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::None);
    EXPECT_FALSE(app.covered());
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));  // once each
    EXPECT_FALSE(ads->InterstitialLoaded());                    // a fresh one is loading
    Seconds(1);
    EXPECT_TRUE(ads->InterstitialLoaded());
}

TEST_F(AdManagerTest, AnInterstitialCanBeClosedBeforeItsCountdownEnds) {
    ads->ShowInterstitial();
    Seconds(1);
    ASSERT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::Interstitial);
    EXPECT_GT(AdStandIn::SecondsLeft(), 3);
    PressClose();
    EXPECT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::None);
    EXPECT_FALSE(app.covered());
}

TEST_F(AdManagerTest, AFullViewPaysTheStoredRewardOnceAfterTheResumeAndReportsThePlacement) {
    int paid = 0;
    ads->adRewardResult = [&] { ++paid; };
    ads->ShowRewardVideo("GiftBox");
    EXPECT_TRUE(gm->freemovechk);
    EXPECT_TRUE(ads->isRewardAdPlaying);
    ads->ShowRewardVideo("GiftBox");  // asked twice: one video
    Step(2);
    ASSERT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::Rewarded);
    Seconds(15.1f);
    EXPECT_TRUE(AdStandIn::CountdownDone());
    Seconds(3);
    EXPECT_EQ(paid, 0);  // earned, but the game is still under the video
    PressClose();        // the frame of the resume pays it
    EXPECT_EQ(paid, 1);
    Seconds(2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(gm->freemovechk);  // the resume took it: no pause popup
    EXPECT_FALSE(pm->IsOpen());
    EXPECT_FALSE(ads->adRewardResult);
    EXPECT_EQ(ads->rewardAdLocation, "");
    EXPECT_EQ(AdLocations(), (std::vector<std::string>{"Stage_00000 ADLocation_GiftBox"}));
    EXPECT_EQ(tokens, (std::vector<std::string>{UnifiedAdManager::AdjustRewardEarnedToken(),
                                                UnifiedAdManager::AdjustToken("GiftBox")}));
    EXPECT_TRUE(ads->RewardAdReady());  // the next one loaded
}

TEST_F(AdManagerTest, AVideoClosedEarlyPaysNothingAndClearsTheContinueFlag) {
    int paid = 0, mapCoins = 0;
    ads->hooks.worldMapReward = [&] { ++mapCoins; };
    gm->gamecontinuefree = true;  // the continue offer asked for this one
    ads->adRewardResult = nullptr;
    ads->ShowRewardVideo("Continue");
    Seconds(5);
    PressClose();
    Seconds(1);
    EXPECT_FALSE(gm->gamecontinuefree);
    EXPECT_FALSE(ads->isRewardAdPlaying);
    EXPECT_TRUE(AdLocations().empty());
    EXPECT_TRUE(tokens.empty());
    // a later world-map video is paid to the map, not as a stale continue
    ASSERT_TRUE(StepUntil([&] { return ads->RewardAdReady(); }, 120));
    ads->adRewardResult = nullptr;
    ads->ShowRewardVideo("WorldMap");
    Seconds(16);
    PressClose();
    Step(2);
    EXPECT_EQ(mapCoins, 1);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdManagerTest, AVideoThatFailsToShowClearsItsFlagsAndTheNextOneWorks) {
    int paid = 0;
    AdStandIn::SetFailNextShow(true);
    gm->gamecontinuefree = true;
    ads->adRewardResult = [&] { ++paid; };
    ads->ShowRewardVideo("AdditionalCoin");
    Step(3);
    EXPECT_EQ(AdStandIn::Showing(), AdStandIn::FullScreen::None);
    EXPECT_FALSE(app.covered());
    EXPECT_FALSE(ads->isRewardAdPlaying);
    EXPECT_FALSE(gm->gamecontinuefree);
    EXPECT_FALSE(gm->freemovechk);  // no video, so no resume to take it
    EXPECT_FALSE(ads->adRewardResult);
    ASSERT_TRUE(StepUntil([&] { return ads->RewardAdReady(); }, 120));
    ads->adRewardResult = [&] { ++paid; };
    ads->ShowRewardVideo("AdditionalCoin");
    Seconds(16);
    PressClose();
    Step(2);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdManagerTest, NotReadyAVideoRequestDoesNothingAndKeepsTheCallback) {
    AdStandIn::SetFill("never");
    ads->LoadRewardVideo();
    Seconds(1);
    ASSERT_FALSE(ads->RewardAdReady());
    ads->adRewardResult = [] {};
    ads->ShowRewardVideo("GiftBox");
    EXPECT_FALSE(gm->freemovechk);
    EXPECT_FALSE(ads->isRewardAdPlaying);
    EXPECT_TRUE(ads->adRewardResult);
    EXPECT_EQ(ads->rewardAdLocation, "");
}

// (continue flag, coin shop up, stored callback) -> the one taker
TEST_F(AdManagerTest, TheRewardGoesToTheFirstTaker) {
    struct Case {
        bool cont, shop, callback;
        const char* taker;
    } cases[] = {
        {true, true, true, "continue"}, {false, true, true, "shop"}, {false, false, true, "callback"},
        {false, false, false, "map"},   {true, false, false, "continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taker);
        std::vector<std::string> got;
        ads->hooks.continueReward = [&] { got.push_back("continue"); };
        ads->hooks.shopActive = [&] { return c.shop; };
        ads->hooks.shopReward = [&] { got.push_back("shop"); };
        ads->hooks.worldMapReward = [&] { got.push_back("map"); };
        ads->adRewardResult = c.callback ? std::function<void()>([&] { got.push_back("callback"); }) : nullptr;
        gm->gamecontinuefree = c.cont;
        gm->m_adsRewardchk = true;
        ads->GameReward();
        EXPECT_EQ(got, std::vector<std::string>{c.taker});
        EXPECT_FALSE(gm->gamecontinuefree);
        if (std::string(c.taker) == "callback") {
            EXPECT_FALSE(ads->adRewardResult);
        }
        if (!c.cont) {
            EXPECT_FALSE(gm->m_adsRewardchk);
        }
    }
}

TEST_F(AdManagerTest, EveryPlacementButInGameHasItsOwnAttributionEvent) {
    const char* placements[] = {"Continue", "AdditionalCoin", "GiftBox", "PostMovePlus",
                                "Shop",     "WorldMap",       "RewardBox", "FreeCashItem"};
    for (const char* p : placements) {
        SCOPED_TRACE(p);
        tokens.clear();
        ads->rewardAdLocation = p;
        ads->SendRewardADAnalyticsInfo();
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(tokens[0].size(), 6u);
        EXPECT_EQ(tokens[0], UnifiedAdManager::AdjustToken(p));
        EXPECT_EQ(ads->rewardAdLocation, "");
    }
    tokens.clear();
    events.clear();
    ads->rewardAdLocation = "InGame";
    ads->SendRewardADAnalyticsInfo();
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(AdLocations(), (std::vector<std::string>{"Stage_00000 ADLocation_InGame"}));
}

// a paused or slowed game does not hold the retries back: they wait on unscaled time
TEST_F(AdManagerTest, FailedLoadsAreRetriedOnTheRealClock) {
    LogCapture log;
    AdStandIn::SetFill("never");
    ads->LoadRewardVideo();
    ads->InitInterstitialAd();
    Seconds(1);
    EXPECT_EQ(log.Count("Gonna try again after 10 sec."), 1u);
    EXPECT_EQ(log.Count("Interstitial Load Failed :3"), 1u);
    engine::Time::timeScale = 0;
    Seconds(10);
    EXPECT_EQ(log.Count("Gonna try again after 10 sec."), 2u);  // failed again: the retries go on
    AdStandIn::SetFill("always");
    Seconds(10.6f);
    EXPECT_TRUE(ads->RewardAdReady());
    EXPECT_FALSE(ads->InterstitialLoaded());
    Seconds(50);
    EXPECT_TRUE(ads->InterstitialLoaded());  // 70 s after its failure
    EXPECT_EQ(log.Count("Interstitial Load Failed :3"), 1u);
    engine::Time::timeScale = 1;
}

}  // namespace
