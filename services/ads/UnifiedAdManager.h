#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "services/ads/BannerType.h"

class AdxBannerAd;
class AdxInterstitialAd;
class AdMobRewardedAd;

// The game's one ad component. It starts the banner and interstitial network with its
// consent step; after that step it sets up the banners (at most one on screen, in one of
// three slots), the interstitial (reloaded after every close, retried 70 s after a failed
// load) and the rewarded video (retried 10 s after a failed load). When a video pays, the
// reward goes to the first taker (a pending continue, the open coin shop, the callback the
// button stored, else the world map's free coins) once the game is no longer paused, and
// the placement is reported to analytics. It paces nothing: callers decide when.
//
//   auto* ads = UnifiedAdManager::Instance();
//   if (ads->RewardAdReady()) {
//       ads->adRewardResult = [this] { GiveTheBonus(); };
//       ads->ShowRewardVideo("AdditionalCoin");
//   }
class UnifiedAdManager : public engine::Behaviour {
public:
    static UnifiedAdManager* instance;
    UnifiedAdManager();
    ~UnifiedAdManager() override;
    // the manager: the published one, else the scene's, else a new object "Ad" with one
    static UnifiedAdManager* Instance();

    std::function<void()> adRewardResult;  // the reward of the video asked for; cleared after use

    // the parts of the game the reward goes to (bound by the scene; unset ones do nothing)
    struct Hooks {
        std::function<void()> continueReward;    // close the top popup, ContinueBonus of popup 4's type
        std::function<bool()> shopActive;        // the coin shop (popup 2) is up
        std::function<void()> shopReward;        // its VideoRewardResultSetting, then AdsRewardResult
        std::function<void()> worldMapReward;    // the map's VideoRewardResultSetting, then AdsRewardResult
        std::function<void()> freeCoinSetting;   // the map lights its free-coin button (a video loaded)
        std::function<int()> playingStage;       // the stage in play, 0 outside a stage
    };
    Hooks hooks;

    // configured identifiers (data/Config/settings.json)
    std::string APPID_ADX, BannerTopID, BannerBottomID, BannerResultID, InterstitialID, RewardAdID;
    std::string TestDeviceID;

    bool RewardAdReady() const;
    float BannerHeight() const { return bannerHeight; }
    void SetBannerHeight(float h) { bannerHeight = h; }
    // the size of a slot's banner in UI units (what the stage HUD and the stand-in draw)
    static float BannerSlotWidth(BannerType type);
    static float BannerSlotHeight(BannerType type);

    void ShowBanner(BannerType bannerType);
    void ShowBanner(int bannerType);  // any value but 0, 1, 2 removes every banner and shows none
    void DestroyAllBanner();
    void ShowInterstitial();
    void ShowRewardVideo(const std::string& adLocation);

    // state (read by tests and the game's flags)
    bool ADXInit = false;
    bool isRewardAdPlaying = false;
    bool isPaused = false;
    std::string rewardAdLocation;
    float bannerHeight = 0;
    bool HasBanner(BannerType type) const;
    bool InterstitialLoaded() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // the steps, public for the scene and tests
    void InitAds();
    void OnADXConsentCompleted(const std::string& args);
    void InitBanner();
    void InitInterstitialAd();
    void InitRewardVideo();
    void LoadRewardVideo();
    void GameReward();
    void SendRewardADAnalyticsInfo();

    // the attribution token of a placement ("" for none, as "InGame" has)
    static std::string AdjustToken(const std::string& placement);
    static std::string AdjustRewardEarnedToken();

private:
    void InterstitialAd_OnAdFailedToLoad(int code);
    void InterstitialAd_OnAdClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleRewardedAdRewarded(const std::string& type, double amount);
    void DoAdjustRewardTrackEvent();
    void ClearUnpaidVideo();
    engine::Routine LoadInterstitialAfterTime(float seconds);
    engine::Routine LoadRewardAfterTime(float seconds);
    engine::Routine RewardRoutine();

    std::unique_ptr<AdxBannerAd> topBanner, bottomBanner, resultBanner;
    std::unique_ptr<AdxInterstitialAd> interstitialAd;
    std::unique_ptr<AdMobRewardedAd> rewardedAd;
    bool m_Earned = false;  // the video being shown has paid
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
