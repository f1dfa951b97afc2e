/*
 * Turns the game's ad calls into delayed events served by AdStandIn. Each load draws its outcome
 * at once but reports it after the load time, and each show is posted to a later frame. Callbacks
 * that arrive later check the object's shared m_Alive flag first, because they hold a raw pointer
 * to it. Full-screen ads keep loaded and loading flags that gate repeated calls, while a banner
 * goes on screen as soon as its load is filled.
 */
#include "platform/AdSdk.h"

#include "engine/Log.h"
#include "platform/AdStandIn.h"
#include "platform/PlatformDriver.h"

namespace {
constexpr int kNoFillCode = 3;  // the network's "no fill" error code

// runs a copy of the callback: the owner may drop the ad object (and so the callback) from
// inside it
template <class F, class... A>
void Fire(const F& f, A&&... args) {
    F copy = f;
    // An event whose handler was not set is skipped.
    if (copy) copy(std::forward<A>(args)...);
}

// delivers fn from a later frame, only while the object that asked still lives
void Later(double seconds, const std::shared_ptr<bool>& alive, std::function<void()> fn) {
    // Two checks are needed: the lock fails once the object is gone, and the flag reads false when
    // it was destroyed but its memory still exists.
    std::weak_ptr<bool> weak = alive;
    PlatformDriver::Post(seconds, [weak, fn = std::move(fn)] {
        auto a = weak.lock();
        if (a && *a && fn) fn();
    });
}
// a full-screen ad's load: its outcome drawn now, answered after the load time (the
// flags belong to the object, which still lives when the answer runs)
void AnswerLoad(const std::shared_ptr<bool>& alive, bool& loading, bool& loaded, std::function<void()> filled,
                std::function<void()> failed) {
    bool fill = AdStandIn::DrawFill();
    Later(AdStandIn::LoadSeconds(), alive, [&loading, &loaded, fill, filled, failed] {
        // Both flags are settled before the callback runs, so a handler may call Show() after a
        // fill, or load again after a miss, from inside the event.
        loading = false;
        loaded = fill;
        (fill ? filled : failed)();
    });
}
}  // namespace

// ---------------------------------------------------------------- consent

void AdxSdk::Initialize(const AdxConfiguration& config, std::function<void(const std::string&)> onConsentCompleted) {
    engine::Log::Info("ads: network started for app " + config.appId);
    // Without a consent step the callback gets an empty string; otherwise it gets the state as
    // text, such as "2".
    if (config.consentMode == AdxConfiguration::ConsentMode::None) {
        PlatformDriver::Post(0, [onConsentCompleted] {
            Fire(onConsentCompleted, "");
        });
        return;
    }
    AdStandIn::AskConsent([onConsentCompleted](int state) {
        Fire(onConsentCompleted, std::to_string(state));
    });
}

// A stored value of -1, never asked, is reported as 0.
int AdxSdk::GetConsentState() { return std::max(AdStandIn::StoredConsent(), 0); }

// ---------------------------------------------------------------- banner

AdxBannerAd::AdxBannerAd(std::string unit, AdxBannerSize size, AdxBannerPosition position)
    : m_Unit(std::move(unit)), m_Size(size), m_Position(position) {}

AdxBannerAd::~AdxBannerAd() { Destroy(); }

void AdxBannerAd::Load() {
    // There is no loading flag for banners: each call on a live banner draws its own fill and gets
    // its own answer.
    if (!*m_Alive) return;
    bool fill = AdStandIn::DrawFill();
    Later(AdStandIn::LoadSeconds(), m_Alive, [this, fill] {
        if (!fill) {
            Fire(onAdFailedToLoad, kNoFillCode);
            return;
        }
        // Shown before the event fires, so a handler that calls Destroy() finds the strip up and
        // can take it down.
        AdStandIn::ShowBanner(this, m_Unit, m_Size, m_Position);
        Fire(onAdLoaded);
    });
}

void AdxBannerAd::Destroy() {
    // Makes a second call harmless, which matters because the destructor calls Destroy() again
    // after an explicit one.
    if (!*m_Alive) return;
    *m_Alive = false;
    AdStandIn::HideBanner(this);
}

// ---------------------------------------------------------------- interstitial

AdxInterstitialAd::AdxInterstitialAd(std::string unit) : m_Unit(std::move(unit)) {}
AdxInterstitialAd::~AdxInterstitialAd() { Destroy(); }

void AdxInterstitialAd::Load() {
    // After a miss both flags are false again, so the same object can retry; while loading or
    // loaded a further call does nothing.
    if (!*m_Alive || m_Loading || m_Loaded) return;
    m_Loading = true;
    AnswerLoad(m_Alive, m_Loading, m_Loaded, [this] { Fire(onAdLoaded); },
               [this] { Fire(onAdFailedToLoad, kNoFillCode); });
}

void AdxInterstitialAd::Show() {
    if (!*m_Alive || !m_Loaded) return;
    m_Loaded = false;  // an interstitial shows once
    Later(0, m_Alive, [this] {
        // The close event comes from the overlay, not through Later, so it needs its own check
        // that the ad still lives.
        std::weak_ptr<bool> weak = m_Alive;
        AdStandIn::ShowFullScreen(AdStandIn::FullScreen::Interstitial, nullptr, [this, weak] {
            auto a = weak.lock();
            if (!a || !*a) return;
            Fire(onAdClosed);
        });
    });
}

// An ad already on screen stays up until the player closes it; only its onAdClosed is dropped.
void AdxInterstitialAd::Destroy() {
    *m_Alive = false;
    m_Loaded = false;
}

// ---------------------------------------------------------------- rewarded video

void AdMobSdk::Initialize(std::function<void()> onInitialized) {
    PlatformDriver::Post(0, [onInitialized] {
        Fire(onInitialized);
    });
}

void AdMobSdk::SetTestDeviceIds(std::vector<std::string> ids) {
    engine::Log::Info("ads: " + std::to_string(ids.size()) + " test device(s) registered");
}

AdMobRewardedAd::AdMobRewardedAd(std::string unit) : m_Unit(std::move(unit)) {}
AdMobRewardedAd::~AdMobRewardedAd() { *m_Alive = false; }

void AdMobRewardedAd::LoadAd(const AdMobRequest& request) {
    // Nothing clears m_Loaded on a rewarded ad, so an object that was filled once loads no more
    // and the next video needs a new object.
    if (m_Loading || m_Loaded) return;
    m_Loading = true;
    // The npa extra changes only the log line here; the load runs the same way with or without it.
    auto npa = request.extras.find("npa");
    engine::Log::Info("ads: rewarded request for " + m_Unit +
                      (npa != request.extras.end() && npa->second == "1" ? " (non-personalised)" : ""));
    AnswerLoad(m_Alive, m_Loading, m_Loaded, [this] { Fire(onAdLoaded); }, [this] { Fire(onAdFailedToLoad, "No fill."); });
}

void AdMobRewardedAd::Show() {
    if (!IsLoaded()) {
        Later(0, m_Alive, [this] {
            Fire(onAdFailedToShow, "The ad is not ready to be shown.");
        });
        return;
    }
    // Set before the outcome is known, so a show that fails uses up the ad too and IsLoaded()
    // turns false at once.
    m_Shown = true;
    if (AdStandIn::TakeFailNextShow()) {
        // like the SDK: a failure to show is followed by no close
        Later(0, m_Alive, [this] {
            Fire(onAdFailedToShow, "The ad could not be shown.");
        });
        return;
    }
    Later(0, m_Alive, [this] {
        std::weak_ptr<bool> weak = m_Alive;
        // Both overlay callbacks share this check: the reward may come many seconds after Show(),
        // and the close later still.
        auto live = [weak] {
            auto a = weak.lock();
            return a && *a;
        };
        AdStandIn::ShowFullScreen(
            AdStandIn::FullScreen::Rewarded,
            [this, live] {
                if (!live()) return;
                Fire(onUserEarnedReward, "Reward", 1);
            },
            [this, live] {
                if (!live()) return;
                Fire(onAdClosed);
            });
        Fire(onAdOpening);
    });
}
