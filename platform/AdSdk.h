#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The game's view of the two ad SDKs: the banner and interstitial network with its consent
// step ("ADX") and the rewarded-video network ("AdMob"). On the desktop they are served by
// AdStandIn: loads answer from a later frame by the fill setting, full-screen ads are drawn
// over the game with a countdown and a close button. Events never arrive inside the call
// that asked for them, and an object that was destroyed (or dropped) hears nothing more.

enum class AdxBannerSize { Banner_320x50, Rectangle_300x250 };
enum class AdxBannerPosition { Top, Center, Bottom };

struct AdxConfiguration {
    enum class ConsentMode { None, PopupByLocation };
    std::string appId;
    ConsentMode consentMode = ConsentMode::PopupByLocation;
};

class AdxSdk {
public:
    // runs the network's consent step (a dialog where the device's location asks for one),
    // then calls onConsentCompleted from a later frame
    static void Initialize(const AdxConfiguration& config, std::function<void(const std::string&)> onConsentCompleted);
    // 0 not asked / not needed, 1 personalised ads allowed, 2 non-personalised ads only
    static int GetConsentState();
};

class AdxBannerAd {
public:
    AdxBannerAd(std::string unit, AdxBannerSize size, AdxBannerPosition position);
    ~AdxBannerAd();
    AdxBannerAd(const AdxBannerAd&) = delete;
    AdxBannerAd& operator=(const AdxBannerAd&) = delete;

    std::function<void()> onAdLoaded;
    std::function<void(int code)> onAdFailedToLoad;

    void Load();
    void Destroy();  // off the screen at once

    const std::string& unit() const { return m_Unit; }
    AdxBannerSize size() const { return m_Size; }
    AdxBannerPosition position() const { return m_Position; }

private:
    std::string m_Unit;
    AdxBannerSize m_Size;
    AdxBannerPosition m_Position;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class AdxInterstitialAd {
public:
    explicit AdxInterstitialAd(std::string unit);
    ~AdxInterstitialAd();
    AdxInterstitialAd(const AdxInterstitialAd&) = delete;
    AdxInterstitialAd& operator=(const AdxInterstitialAd&) = delete;

    std::function<void()> onAdLoaded;
    std::function<void(int code)> onAdFailedToLoad;
    std::function<void()> onAdClosed;

    void Load();
    bool IsLoaded() const { return m_Loaded; }
    void Show();  // nothing while not loaded
    void Destroy();

private:
    std::string m_Unit;
    bool m_Loaded = false;
    bool m_Loading = false;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

struct AdMobRequest {
    std::map<std::string, std::string> extras;
};

class AdMobSdk {
public:
    static void Initialize(std::function<void()> onInitialized);
    static void SetTestDeviceIds(std::vector<std::string> ids);
};

class AdMobRewardedAd {
public:
    explicit AdMobRewardedAd(std::string unit);
    ~AdMobRewardedAd();
    AdMobRewardedAd(const AdMobRewardedAd&) = delete;
    AdMobRewardedAd& operator=(const AdMobRewardedAd&) = delete;

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const std::string& message)> onAdFailedToShow;
    std::function<void(const std::string& type, double amount)> onUserEarnedReward;
    std::function<void()> onAdClosed;

    void LoadAd(const AdMobRequest& request);
    bool IsLoaded() const { return m_Loaded && !m_Shown; }  // loaded and not yet shown
    void Show();

private:
    std::string m_Unit;
    bool m_Loaded = false;
    bool m_Loading = false;
    bool m_Shown = false;  // one show per loaded ad
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
