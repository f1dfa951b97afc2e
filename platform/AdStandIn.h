#pragma once
#include <functional>
#include <string>

#include "engine/Rect.h"
#include "platform/AdSdk.h"

// The desktop's ad "device" behind AdSdk: whether loads fill, how long the full-screen ads
// count down, the consent dialog, and what is drawn: a banner as a labelled strip in its
// slot, the interstitial and the rewarded video as full-screen overlays with a countdown
// and a close button, above everything the game draws (its own layer and camera). While a
// full-screen item is up the App is covered (engine::App::SetCovered): the game hears its
// pause and, when it goes, its resume, once each.
//
// Settings (data/Config/settings.json): "adsFill" ("always", "never" or a probability such
// as "0.5", drawn from a stream seeded by the game's seed), "adsInterstitialSeconds" (5),
// "adsVideoSeconds" (15), "adsConsentDialog" ("region": only where the device's country
// asks for one, "always", "never"). The consent answer is kept in adconsent.json in the
// save folder; without a save folder no dialog is shown.
class AdStandIn {
public:
    enum class FullScreen { None, Interstitial, Rewarded, Consent };

    static constexpr int kOverlayLayer = 29;

    // ---- configuration (tests set these directly)
    static void SetFill(const std::string& fill);
    static void SetFailNextShow(bool on);  // the next rewarded show fails to show
    static void SetConsentDialog(const std::string& mode);
    static void SetCountdowns(float interstitialSeconds, float videoSeconds);
    static float InterstitialSeconds();
    static float VideoSeconds();
    static float LoadSeconds() { return 0.5f; }
    static void ResetForTests();  // everything as the settings have it, consent forgotten

    // ---- what is on the screen
    static FullScreen Showing();
    static float SecondsLeft();
    static bool CountdownDone();
    static void PressClose();                     // the close button
    static void ChooseConsent(bool personalised);  // the consent dialog's buttons
    static std::string BannerUnit();               // the banner on screen, "" for none
    static engine::Rect BannerRect();              // its place, canvas units about the centre
    // the screen's pixels per inch: "deviceDpi" (96, a desktop monitor); banners keep their
    // size in density-independent pixels, so in a bigger window they take less of the canvas
    static float ScreenDpi();
    static float DpToCanvas();  // canvas units per density-independent pixel

    // ---- for AdSdk
    static bool DrawFill();
    static bool TakeFailNextShow();
    static void ShowBanner(const void* owner, const std::string& unit, AdxBannerSize size, AdxBannerPosition position);
    static void HideBanner(const void* owner);
    // covers the game and shows the overlay; onEarned once the countdown ends (rewarded
    // only), onClosed when the close button is pressed, just before the cover goes
    static void ShowFullScreen(FullScreen kind, std::function<void()> onEarned, std::function<void()> onClosed);
    static int StoredConsent();  // -1: never asked
    static void AskConsent(std::function<void(int state)> done);
};
