/*
 * Runs interstitials, banners and rewarded videos from loading to payout. Awake reads the ids,
 * Start asks for consent, and the consent answer begins the loading and sets ADXInit. The
 * interstitial and the video load a successor after closing and try again after a delay when
 * loading fails. A video goes from ShowRewardVideo through the ad's events to RewardRoutine, which
 * waits until the game is no longer paused, then pays and reports. Between these steps
 * rewardAdLocation, adRewardResult and flags in GameManager hold what is to be paid.
 */
#include "services/ads/UnifiedAdManager.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "match/stage/MatchManager.h"
#include "platform/AdSdk.h"
#include "platform/AdStandIn.h"
#include "platform/AttributionSdk.h"
#include "platform/Settings.h"
#include "services/analytics/FirebaseManager.h"

UnifiedAdManager* UnifiedAdManager::instance = nullptr;

namespace {
// placements with an attribution event of their own, in the order they are compared
const char* const kAdjustPlacements[] = {"Continue", "AdditionalCoin", "PostMovePlus", "Shop",
                                         "WorldMap", "RewardBox",      "FreeCashItem", "GiftBox"};
}  // namespace

// Tries the registered manager, then searches for one that has not registered itself yet, and
// creates one only after both fail. The result is null when no object can be created.
UnifiedAdManager* UnifiedAdManager::Instance() {
    if (instance) return instance;
    if (auto* found = engine::GameObject::FindObjectOfType<UnifiedAdManager>()) return found;
    auto* go = engine::GameObject::Create("Ad");
    return go ? go->AddComponent<UnifiedAdManager>() : nullptr;
}

// ---------------------------------------------------------------- life cycle

UnifiedAdManager::UnifiedAdManager() = default;
UnifiedAdManager::~UnifiedAdManager() = default;

void UnifiedAdManager::Awake() {
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject);
    // InitAds, called from Start, passes the app id on, and the loads after the consent answer use
    // the others, so they have to be in place first. An id missing from the settings is an empty
    // text.
    APPID_ADX = Settings::GetString("adxAppId");
    BannerTopID = Settings::GetString("adxBannerTopId");
    BannerBottomID = Settings::GetString("adxBannerBottomId");
    BannerResultID = Settings::GetString("adxBannerResultId");
    InterstitialID = Settings::GetString("adxInterstitialId");
    RewardAdID = Settings::GetString("admobRewardedId");
    TestDeviceID = Settings::GetString("admobTestDeviceId");
}

void UnifiedAdManager::Start() { InitAds(); }

void UnifiedAdManager::OnDestroy() {
    // Expires the weak pointer held by the consent callback, so an answer that arrives later does
    // not touch the destroyed manager.
    m_Alive.reset();
    // Another manager may have registered itself since; its pointer is left alone.
    if (instance == this) instance = nullptr;
}

void UnifiedAdManager::OnApplicationPause(bool paused) { isPaused = paused; }

// ---------------------------------------------------------------- start-up

void UnifiedAdManager::InitAds() {
    AdxConfiguration config;
    config.appId = APPID_ADX;
    config.consentMode = AdxConfiguration::ConsentMode::PopupByLocation;
    std::weak_ptr<bool> alive = m_Alive;
    AdxSdk::Initialize(config, [this, alive](const std::string& args) {
        if (alive.lock()) OnADXConsentCompleted(args);
    });
}

void UnifiedAdManager::OnADXConsentCompleted(const std::string&) {
    InitBanner();
    InitInterstitialAd();
    InitRewardVideo();
    ADXInit = true;
}

void UnifiedAdManager::InitBanner() {
    // a 50-dp banner in the units of a UI 1136 high
    float dpi = AdStandIn::ScreenDpi();
    int heightPx = engine::Screen::height;
    // At 160 dpi one dp is one pixel. With 320 dpi and a screen 2272 high, the banner is 320 * 50
    // / 160 = 100 pixels, times 1136 / 2272, which makes 50 units. A height of 0 gives 0 instead
    // of a division by zero.
    bannerHeight = heightPx > 0 ? (dpi * 50 / 160) * (1136.f / (float)heightPx) : 0;
}

float UnifiedAdManager::BannerSlotWidth(BannerType type) {
    // The slot sizes match the formats ShowBanner requests: 320x50 for the top, 300x250 for the
    // other two.
    return (type == BannerType::Top ? 320.f : 300.f) * AdStandIn::DpToCanvas();
}

float UnifiedAdManager::BannerSlotHeight(BannerType type) {
    return (type == BannerType::Top ? 50.f : 250.f) * AdStandIn::DpToCanvas();
}

// ---------------------------------------------------------------- interstitial

void UnifiedAdManager::InitInterstitialAd() {
    // Each load uses a new ad object, after a close as well as on a retry, so the one before is
    // destroyed first.
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = std::make_unique<AdxInterstitialAd>(InterstitialID);
    interstitialAd->onAdLoaded = [] { engine::Log::Info("Interstitial Loaded"); };
    interstitialAd->onAdFailedToLoad = [this](int code) { InterstitialAd_OnAdFailedToLoad(code); };
    interstitialAd->onAdClosed = [this] { InterstitialAd_OnAdClosed(); };
    interstitialAd->Load();
}

void UnifiedAdManager::InterstitialAd_OnAdFailedToLoad(int code) {
    engine::Log::Info("Interstitial Load Failed :" + std::to_string(code));
    StartCoroutine(LoadInterstitialAfterTime(70));
}

// An interstitial that was shown is replaced at once, so the next one can load during play.
void UnifiedAdManager::InterstitialAd_OnAdClosed() { InitInterstitialAd(); }

engine::Routine UnifiedAdManager::LoadInterstitialAfterTime(float seconds) {
    // real time: a paused or slowed game does not hold the retry back
    co_await engine::WaitForSecondsRealtime{seconds};
    InitInterstitialAd();
}

bool UnifiedAdManager::InterstitialLoaded() const { return interstitialAd && interstitialAd->IsLoaded(); }

void UnifiedAdManager::ShowInterstitial() {
    engine::Log::Info("Trying to show interstital");
    if (interstitialAd) interstitialAd->Show();
}

// ---------------------------------------------------------------- banners

void UnifiedAdManager::ShowBanner(BannerType bannerType) { ShowBanner((int)bannerType); }

// Shows one banner at a time, replacing whichever is up. A request made before the consent answer
// is dropped, not queued, so the caller has to ask again.
void UnifiedAdManager::ShowBanner(int bannerType) {
    auto* gm = GameManager::Instance;
    // Leaves before DestroyAllBanner: a refused request does not remove a banner that is already
    // up.
    if ((gm && gm->m_GameData.AdsFreeChk) || !ADXInit) return;
    DestroyAllBanner();
    std::unique_ptr<AdxBannerAd>* field = nullptr;
    std::string unit;
    // These defaults are the Result banner's. Bottom changes the position alone, Top both size and
    // position.
    AdxBannerSize size = AdxBannerSize::Rectangle_300x250;
    AdxBannerPosition position = AdxBannerPosition::Center;
    switch ((BannerType)bannerType) {
        case BannerType::Top:
            field = &topBanner, unit = BannerTopID, size = AdxBannerSize::Banner_320x50;
            position = AdxBannerPosition::Top;
            break;
        case BannerType::Result: field = &resultBanner, unit = BannerResultID; break;
        case BannerType::Bottom:
            field = &bottomBanner, unit = BannerBottomID, position = AdxBannerPosition::Bottom;
            break;
        // A number outside the enum can come in through the int parameter. The old banner is gone
        // by then, so none is left.
        default: return;
    }
    *field = std::make_unique<AdxBannerAd>(unit, size, position);
    (*field)->onAdLoaded = [] { engine::Log::Info("Banner Ad Loaded."); };
    (*field)->onAdFailedToLoad = [](int code) { engine::Log::Error("Banner Ad Load Failed" + std::to_string(code)); };
    (*field)->Load();
}

void UnifiedAdManager::DestroyAllBanner() {
    for (auto* b : {&topBanner, &bottomBanner, &resultBanner}) {
        if (*b) (*b)->Destroy();
        b->reset();
    }
}

// Tells that a banner object exists, not that its ad has loaded.
bool UnifiedAdManager::HasBanner(BannerType type) const {
    switch (type) {
        case BannerType::Top: return topBanner != nullptr;
        case BannerType::Result: return resultBanner != nullptr;
        case BannerType::Bottom: return bottomBanner != nullptr;
    }
    return false;
}

// ---------------------------------------------------------------- rewarded video

void UnifiedAdManager::InitRewardVideo() {
    AdMobSdk::Initialize(nullptr);
    AdMobSdk::SetTestDeviceIds({TestDeviceID});
    LoadRewardVideo();
}

void UnifiedAdManager::LoadRewardVideo() {
    // the ad before is dropped: being destroyed, it reports nothing more
    rewardedAd = std::make_unique<AdMobRewardedAd>(RewardAdID);
    rewardedAd->onAdLoaded = [this] { HandleRewardedAdLoaded(); };
    rewardedAd->onAdFailedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
    rewardedAd->onAdOpening = [this] { HandleRewardedAdOpening(); };
    rewardedAd->onAdFailedToShow = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
    rewardedAd->onAdClosed = [this] { HandleRewardedAdClosed(); };
    rewardedAd->onUserEarnedReward = [this](const std::string& type, double amount) {
        HandleRewardedAdRewarded(type, amount);
    };
    AdMobRequest request;
    // Read anew for each load, so a changed consent state reaches the next request. The first load
    // comes from the consent callback, after the question has been answered.
    if (AdxSdk::GetConsentState() == 2) request.extras["npa"] = "1";
    rewardedAd->LoadAd(request);
}

bool UnifiedAdManager::RewardAdReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void UnifiedAdManager::HandleRewardedAdLoaded() {
    engine::Log::Info("HandleRewardedAdLoaded event received");
    // Tells the game that a video can be offered now; the hook may be unbound.
    if (hooks.freeCoinSetting) hooks.freeCoinSetting();
}

void UnifiedAdManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    engine::Log::Info("Gonna try again after 10 sec.");
    isRewardAdPlaying = false;
    // The log line above names these 10 seconds as well, so the two have to change together.
    StartCoroutine(LoadRewardAfterTime(10));
}

engine::Routine UnifiedAdManager::LoadRewardAfterTime(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    LoadRewardVideo();
}

void UnifiedAdManager::HandleRewardedAdOpening() { engine::Log::Info("HandleRewardedAdOpening event received"); }

// No video was shown, so no reward and no resume follow: the flags the show set would
// otherwise make a later video pay a stale continue and keep every video button dead.
void UnifiedAdManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    isRewardAdPlaying = false;
    ClearUnpaidVideo();
    if (auto* gm = GameManager::Instance) gm->freemovechk = false;
    LoadRewardVideo();
}

// When the reward was earned, its data is left in place: RewardRoutine may still be waiting for
// the pause to end and needs it for the payout.
void UnifiedAdManager::HandleRewardedAdClosed() {
    engine::Log::Info("HandleRewardedAdClosed event received");
    isRewardAdPlaying = false;
    // closed before it paid: what the show set up for its reward goes with it (the resume
    // that follows still takes freemovechk)
    if (!m_Earned) ClearUnpaidVideo();
    LoadRewardVideo();
}

// Drops what the caller prepared for one video: the continue flag, the reward callback and the
// location. Left behind, they would be paid or reported with the next video.
void UnifiedAdManager::ClearUnpaidVideo() {
    if (auto* gm = GameManager::Instance) gm->gamecontinuefree = false;
    adRewardResult = nullptr;
    rewardAdLocation.clear();
}

void UnifiedAdManager::HandleRewardedAdRewarded(const std::string& type, double amount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", amount);
    engine::Log::Info(std::string("HandleRewardedAdRewarded event received for ") + buf + " " + type);
    // Set before anything else here, so a close that follows does not clear the data the payout
    // still needs.
    m_Earned = true;
    StartCoroutine(RewardRoutine());
    isRewardAdPlaying = false;
    // Counts the earned reward at once; the placement's own event comes later, from
    // SendRewardADAnalyticsInfo.
    AttributionSdk::TrackEvent(AdjustRewardEarnedToken());
}

// Does nothing when no ad is loaded or one is playing, and the caller is not told; RewardAdReady
// answers the first case beforehand.
void UnifiedAdManager::ShowRewardVideo(const std::string& adLocation) {
    if (!rewardedAd || isRewardAdPlaying || !rewardedAd->IsLoaded()) return;
    if (auto* gm = GameManager::Instance) gm->freemovechk = true;
    rewardAdLocation = adLocation;
    // Starts each show as unpaid. A value left from the video before would make an early close
    // look like a paid one.
    m_Earned = false;
    rewardedAd->Show();
    // Set after Show returns, which relies on the ad's events coming later: one fired inside Show
    // would have its reset of this flag overwritten.
    isRewardAdPlaying = true;
}

// Runs as a coroutine because the reward can be earned while the video still has the game paused.
// The payout goes first, the reports after it.
engine::Routine UnifiedAdManager::RewardRoutine() {
    // the reward touches the game only once it runs again
    while (isPaused) co_await engine::NextFrame{};
    engine::Log::Info("VideoAd 보상");
    GameReward();
    SendRewardADAnalyticsInfo();
}

// Pays by priority: the continue, then the open shop, then the caller's own callback, then the
// world map. Without a GameManager the continue is passed over and the others still apply.
void UnifiedAdManager::GameReward() {
    auto* gm = GameManager::Instance;
    if (gm && gm->gamecontinuefree) {
        if (hooks.continueReward) hooks.continueReward();
    } else {
        if (gm) gm->m_adsRewardchk = false;
        if (hooks.shopActive && hooks.shopActive()) {
            if (hooks.shopReward) hooks.shopReward();
        } else if (adRewardResult) {
            // Moved out before the call, so the callback may set a new adRewardResult for a later
            // video without losing it here.
            auto reward = std::move(adRewardResult);
            adRewardResult = nullptr;
            reward();
        } else if (hooks.worldMapReward) {
            hooks.worldMapReward();
        }
    }
    // Cleared after either way, so that one continue is not granted again by the next video.
    if (gm) gm->gamecontinuefree = false;
}

void UnifiedAdManager::SendRewardADAnalyticsInfo() {
    int stage = 0;
    // Both tests are needed: a MatchManager that exists outside the match state reports stage 0
    // all the same.
    if (MatchManager::Instance && GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch))
        stage = MatchManager::Instance->m_StageIndex;
    if (FirebaseManager::Instance) FirebaseManager::Instance->LogEvent_AdLocation(stage, rewardAdLocation);
    DoAdjustRewardTrackEvent();
    // Comes last, because both reports above read the location.
    rewardAdLocation.clear();
}

// ---------------------------------------------------------------- attribution

std::string UnifiedAdManager::AdjustToken(const std::string& placement) {
    auto tokens = Settings::GetStringMap("adjustRewardTokens");
    // A placement needs a place in the fixed list and a token in the settings. With {"Shop":
    // "abc"}, "Shop" gives "abc" and "GiftBox" gives an empty text; a name outside the list gives
    // an empty text even if the settings hold a token for it.
    for (const char* p : kAdjustPlacements)
        if (placement == p) {
            auto it = tokens.find(p);
            return it == tokens.end() ? "" : it->second;
        }
    return "";
}

std::string UnifiedAdManager::AdjustRewardEarnedToken() { return Settings::GetString("adjustRewardEarnedToken"); }

void UnifiedAdManager::DoAdjustRewardTrackEvent() {
    std::string token = AdjustToken(rewardAdLocation);
    // An empty token means the placement has no event of its own, so nothing is sent.
    if (!token.empty()) AttributionSdk::TrackEvent(token);
}
