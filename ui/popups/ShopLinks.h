#pragma once
#include <functional>
#include <string>

// What the coin shop, the reward popups and the offer popups call in the ad manager, the
// analytics and the stage HUD (bound in the scene). An unset call does nothing; an unset
// query reads false.
struct ShopLinks {
    std::function<bool()> rewardAdReady;
    // placement, and the reward the button keeps for itself (null: the ad manager's takers)
    std::function<void(const std::string& placement, std::function<void()> reward)> showRewardVideo;
    std::function<void()> removeAllBanners;
    std::function<void(const std::string& slot)> showBanner;  // "Top", "Result", "Bottom"
    std::function<void(int stage, const std::string& location)> logAdLocation;
    std::function<void(int stage, const std::string& type, int gold)> logUseGold;
    std::function<void()> showInterstitial;
    // the stage HUD's button of a booster shows its new count (UI_ThreeMatch::CashItemUpdate)
    std::function<void(int booster)> cashItemUpdate;

    static ShopLinks& Get();

    bool RewardReady() const { return rewardAdReady && rewardAdReady(); }
    // every booster button of the HUD, when a stage is the screen
    void RefreshStageBoosters() const;
};
