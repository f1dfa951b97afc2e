/*
 * Simulates the ad network on the desktop: settings decide how loads and countdowns behave, and
 * one lazily built view draws the banner, the full-screen ads and the consent dialog. The static
 * AdStandIn functions are thin entry points to that view and to a shared Config. A full-screen
 * item moves the view's kind away from None, covers the App and holds its callbacks until the
 * player answers or closes it. Update runs the countdown and grants the reward. The consent answer
 * goes to a small JSON file, or to memory when there is no save folder.
 */
#include "platform/AdStandIn.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIProgressBar.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "platform/NativePlugin.h"
#include "platform/OverlayLayer.h"
#include "platform/PlatformDriver.h"
#include "platform/SaveFolder.h"
#include "platform/Settings.h"

using namespace engine;

namespace {

// The settings as read, plus state that lasts for the run: the one-shot failure, the consent
// answer in memory and the random stream. The initial values match the fallbacks used when a
// setting is absent.
struct Config {
    bool loaded = false;
    double fill = 1;
    float interstitialSeconds = 5, videoSeconds = 15;
    std::string consentDialog = "region";
    bool failNextShow = false;
    int consent = -1;  // in memory when there is no save folder
    bool rngSeeded = false;
    std::mt19937_64 rng;
};
Config& C() {
    static Config c;
    return c;
}

// Turns the text form of the fill setting into a probability. "0.5" gives 0.5 and "1.7" is clamped
// to 1, while "0.5x" leaves an unread character, so it is warned about and counts as "always".
double ParseFill(const std::string& fill) {
    if (fill == "always") return 1;
    if (fill == "never") return 0;
    char* end = nullptr;
    double p = std::strtod(fill.c_str(), &end);
    if (fill.empty() || end == fill.c_str() || *end) {
        Log::Warning("ads: \"adsFill\" must be \"always\", \"never\" or a probability; using \"always\"");
        return 1;
    }
    return std::clamp(p, 0.0, 1.0);
}

// A missing or negative number falls back to the default, so a countdown read from the settings is
// never below zero.
float ParseSeconds(const std::string& key, float fallback) {
    auto s = Settings::GetNumber(key);
    return s && *s >= 0 ? (float)*s : fallback;
}

// Reads the settings on first use and keeps them. The setters also go through here, so the first
// read happens before their value is stored and cannot overwrite it later.
Config& Loaded() {
    Config& c = C();
    if (!c.loaded) {
        c.loaded = true;
        // The setting may be a JSON number or a string, so the number is tried first and the text
        // form parsed otherwise.
        if (auto p = Settings::GetNumber("adsFill")) c.fill = std::clamp(*p, 0.0, 1.0);
        else c.fill = ParseFill(Settings::GetString("adsFill", "always"));
        c.interstitialSeconds = ParseSeconds("adsInterstitialSeconds", 5);
        c.videoSeconds = ParseSeconds("adsVideoSeconds", 15);
        c.consentDialog = Settings::GetString("adsConsentDialog", "region");
    }
    return c;
}

// Does nothing when no App is running.
void Cover(bool on) {
    if (App* app = App::Current()) app->SetCovered(on);
}

// An empty result means there is no save folder; StoredConsent and StoreConsent then use the value
// in Config.
std::string ConsentPath() {
    const std::string& dir = SaveFolder::Path();
    return dir.empty() ? "" : dir + "/adconsent.json";
}

// countries where the network asks before it shows personalised ads (EEA, UK, Switzerland)
bool AsksForConsent(const std::string& alpha3) {
    static const std::set<std::string> k = {"AUT", "BEL", "BGR", "HRV", "CYP", "CZE", "DNK", "EST", "FIN", "FRA",
                                            "DEU", "GRC", "HUN", "IRL", "ITA", "LVA", "LTU", "LUX", "MLT", "NLD",
                                            "POL", "PRT", "ROU", "SVK", "SVN", "ESP", "SWE", "ISL", "LIE", "NOR",
                                            "GBR", "CHE"};
    return k.count(alpha3) > 0;
}

// ---------------------------------------------------------------- the view

UILabel* Label(Transform* parent, const std::string& text, float size, Vector3 pos, int depth, Color color) {
    return OverlayLabel(parent, text, size, pos, depth, color);
}

const Color kInk = Color::FromHex("3f2260");

// The one component that owns the overlay. It has a slot for a single banner and a slot for a
// single full-screen item, and kind tells which item is up. The two are independent, so a banner
// can stay in place while an ad or the dialog covers it.
class AdStandInView : public Behaviour {
public:
    // Creates the view on first need, and returns null while PlatformDriver has no root, so
    // callers must check.
    static AdStandInView* Get() {
        if (s_View) return s_View;
        GameObject* root = PlatformDriver::Root();
        if (!root) return nullptr;
        s_View = root->AddComponent<AdStandInView>();
        return s_View;
    }
    // For queries, hiding and button presses: it never creates the view, so asking about the
    // screen has no side effect.
    static AdStandInView* Existing() { return s_View; }

    // ---- banner
    const void* bannerOwner = nullptr;
    std::string bannerUnit;
    Rect bannerRect{};

    void ShowBanner(const void* owner, const std::string& unit, AdxBannerSize size, AdxBannerPosition position) {
        Build();
        // Sizes are in density-independent pixels and are scaled to the canvas. At 96 dpi in a
        // window 1136 pixels high the factor is 0.6, so a 320 by 50 strip becomes 192 by 30, and
        // at the bottom its centre sits at -568 + 15 = -553.
        float w = size == AdxBannerSize::Banner_320x50 ? 320 : 300, h = size == AdxBannerSize::Banner_320x50 ? 50 : 250;
        w *= AdStandIn::DpToCanvas();
        h *= AdStandIn::DpToCanvas();
        float y = position == AdxBannerPosition::Top      ? 568 - h / 2
                  : position == AdxBannerPosition::Bottom ? -568 + h / 2
                                                          : 0;
        // The newest banner takes over the single slot; the owner recorded here decides whose
        // HideBanner call counts.
        bannerOwner = owner;
        bannerUnit = unit;
        // The rectangle starts at its lower corner, measured from the canvas centre: the strip
        // above gives x -96, y -568, width 192 and height 30.
        bannerRect = {-w / 2, y - h / 2, w, h};
        m_Banner->transform()->localPosition = {0, y, 0};
        m_BannerFrame->SetDimensions(w, h);
        // The collider has to follow the new dimensions, or touches would be taken in the area of
        // the previous banner size.
        m_BannerFrame->ResizeCollider();
        // the label fits the strip whatever its size in canvas units
        bool strip = size == AdxBannerSize::Banner_320x50;
        m_BannerText->SetText(strip ? "Ad  ·  banner 320 × 50" : "Ad  ·  300 × 250");
        m_BannerText->SetFontSize(std::clamp(strip ? h * 0.45f : w * 0.12f, 10.f, 34.f));
        m_BannerText->transform()->localPosition = {0, strip && h < 60 ? 0.f : h * 0.08f, 0};
        // A strip under 60 canvas units has no room for a second line, so the small label is
        // hidden and the main one centred.
        m_BannerSub->gameObject->SetActive(!strip || h >= 60);
        m_BannerSub->SetFontSize(std::clamp(w * 0.08f, 10.f, 22.f));
        m_BannerSub->transform()->localPosition = {0, -h * 0.16f, 0};
        m_Banner->SetActive(true);
    }
    void HideBanner(const void* owner) {
        // A banner that was replaced may be destroyed later; its call is ignored so that the newer
        // banner stays on screen.
        if (owner != bannerOwner || !m_Banner) return;
        bannerOwner = nullptr;
        bannerUnit.clear();
        bannerRect = {};
        m_Banner->SetActive(false);
    }

    // ---- full screen
    AdStandIn::FullScreen kind = AdStandIn::FullScreen::None;
    // Seconds of the whole countdown and seconds still to run; the progress bar is worked out from
    // the two.
    float total = 0, left = 0;
    bool earned = false;
    std::function<void()> onEarned, onClosed;
    std::function<void(int)> onConsent;

    void ShowFullScreen(AdStandIn::FullScreen k, std::function<void()> earnedFn, std::function<void()> closedFn) {
        Build();
        kind = k;
        total = left = k == AdStandIn::FullScreen::Rewarded ? AdStandIn::VideoSeconds() : AdStandIn::InterstitialSeconds();
        earned = false;
        onEarned = std::move(earnedFn);
        onClosed = std::move(closedFn);
        m_Title->SetText(k == AdStandIn::FullScreen::Rewarded ? "Rewarded video" : "Advertisement");
        m_Progress->SetValue(0, false);
        // Refresh reads kind, total and left, so it has to come after they are set; it also keeps
        // the previous ad's text from showing.
        Refresh();
        Cover(true);
        m_Full->SetActive(true);
    }

    // The dialog has no countdown: Update leaves this kind alone, and it ends only through
    // ChooseConsent.
    void AskConsent(std::function<void(int)> done) {
        Build();
        kind = AdStandIn::FullScreen::Consent;
        onConsent = std::move(done);
        Cover(true);
        m_Consent->SetActive(true);
    }

    void ChooseConsent(bool personalised) {
        // A press that arrives after the dialog was answered is ignored, so the answer is
        // delivered once.
        if (kind != AdStandIn::FullScreen::Consent) return;
        kind = AdStandIn::FullScreen::None;
        m_Consent->SetActive(false);
        // The callback is moved out and the state cleared before it is called, so the handler
        // already finds nothing showing.
        auto done = std::move(onConsent);
        onConsent = nullptr;
        Cover(false);
        if (done) done(personalised ? 1 : 2);
    }

    void PressClose() {
        // The consent dialog cannot be dismissed this way, since it needs an answer.
        if (kind != AdStandIn::FullScreen::Interstitial && kind != AdStandIn::FullScreen::Rewarded) return;
        kind = AdStandIn::FullScreen::None;
        m_Full->SetActive(false);
        auto closed = std::move(onClosed);
        // Dropping onEarned as well is what makes an early close give no reward.
        onEarned = onClosed = nullptr;
        // the SDK reports the close while its activity is still on top, then the game resumes
        if (closed) closed();
        Cover(false);
    }

    void Update() override {
        KeepLayerOwn();
        if (kind != AdStandIn::FullScreen::Interstitial && kind != AdStandIn::FullScreen::Rewarded) return;
        // Once the countdown has ended the ad stays up, unchanged, until the close button is
        // pressed.
        if (left <= 0) return;
        // Unscaled time keeps the countdown independent of the game's time scale.
        left -= Time::unscaledDeltaTime;
        // The small tolerance ends the countdown when rounding leaves a sliver such as 0.00005 s
        // instead of an exact zero.
        if (left <= 1e-4f) {
            left = 0;
            if (kind == AdStandIn::FullScreen::Rewarded && !earned) {
                // Marked before the call, so the reward is granted once per video.
                earned = true;
                // Calls a copy, because a handler that closes the ad would clear onEarned while it
                // is still running.
                auto fn = onEarned;
                if (fn) fn();
            }
        }
        Refresh();
    }

    void OnDestroy() override {
        // Clearing the static pointer lets Get() build a new view later instead of returning a
        // destroyed one.
        if (s_View == this) s_View = nullptr;
        // a cover left behind would keep the game frozen
        if (kind != AdStandIn::FullScreen::None) Cover(false);
    }

private:
    static inline AdStandInView* s_View = nullptr;
    GameObject* m_Root = nullptr;
    OverlayLayer m_Overlay;
    GameObject* m_Banner = nullptr;
    UISprite* m_BannerFrame = nullptr;
    UILabel *m_BannerText = nullptr, *m_BannerSub = nullptr;
    GameObject* m_Full = nullptr;
    UILabel *m_Title = nullptr, *m_Count = nullptr, *m_Caption = nullptr;
    UIProgressBar* m_Progress = nullptr;
    GameObject* m_Consent = nullptr;

    // The game's cameras draw every layer but the UI: the overlay's layer is taken out of
    // them (cameras made since included), so only its own camera draws and hits it.
    void KeepLayerOwn() { m_Overlay.KeepOwn(); }

    void Refresh() {
        // Rounds up, so 4.2 s left reads "5" and "1" stays until the end. The tolerance keeps
        // 5.00005 from showing as 6.
        int secs = (int)std::ceil(left - 1e-4f);
        bool rewarded = kind == AdStandIn::FullScreen::Rewarded;
        m_Count->SetText(left > 0 ? std::to_string(secs) : (rewarded ? "✓" : ""));
        if (rewarded)
            m_Caption->SetText(left > 0 ? "Reward in " + std::to_string(secs) + " s  ·  closing now gives no reward"
                                        : "Reward earned! Close the video to collect it.");
        else
            m_Caption->SetText(left > 0 ? "The ad ends in " + std::to_string(secs) + " s" : "The ad has ended: close it.");
        // The bar fills as time passes: with 12 of 15 s left it stands at 0.2. A total of zero
        // counts as full, which avoids dividing by it.
        m_Progress->SetValue(total > 0 ? 1 - left / total : 1, false);
    }

    // everything on its own layer, seen only by its own camera, away from the game's objects
    void Build() {
        // Builds the widgets once. Each method that shows something calls Build first, so the
        // widget pointers are set before use.
        if (m_Root) return;
        m_Overlay = OverlayLayer::Make(transform(), "AdOverlay", AdStandIn::kOverlayLayer, "PlatformOverlay", 100, 2000);
        m_Root = m_Overlay.root;

        // banner
        m_Banner = GameObject::Create("Banner", m_Root->transform());
        m_Banner->AddComponent<UIPanel>()->depth = 1;
        m_BannerFrame = m_Banner->AddComponent<UISprite>();
        m_BannerFrame->SetSpriteName("ui_panel");
        m_BannerFrame->type = UISpriteType::Sliced;
        m_BannerFrame->SetColor(Color::FromHex("fff4d6"));
        m_Banner->AddComponent<BoxCollider2D>();  // a banner takes the touches on it
        m_BannerText = Label(m_Banner->transform(), "", 30, {0, 8, 0}, 2, kInk);
        m_BannerSub = Label(m_Banner->transform(), "local stand-in", 20, {0, -22, 0}, 2, Color::FromHex("8a6fa8"));
        m_Banner->SetActive(false);

        // interstitial and rewarded video
        m_Full = GameObject::Create("FullScreenAd", m_Root->transform());
        // The panel depths 1, 10 and 20 set the order of the banner, the full-screen ad and the
        // consent dialog.
        m_Full->AddComponent<UIPanel>()->depth = 10;
        // At 1140 units the dimmer is slightly taller than the 1136-unit canvas, so no strip of
        // the game is left uncovered at the top or bottom.
        auto* dim = UITools::AddSprite(m_Full->transform(), "ui_dim", 0, 644, 1140);
        dim->SetColor({0.05f, 0.02f, 0.1f, 0.96f});
        dim->gameObject->AddComponent<BoxCollider2D>();  // nothing under the ad is touched
        dim->ResizeCollider();
        m_Title = Label(m_Full->transform(), "", 34, {0, 480, 0}, 3, Color::white());
        auto* frame = UITools::AddSprite(m_Full->transform(), "ui_popup", 1, 520, 600, UISpriteType::Sliced);
        frame->transform()->localPosition = {0, 60, 0};
        auto* mascot = UITools::AddSprite(m_Full->transform(), "ui_mascot_happy", 2, 280, 280);
        mascot->transform()->localPosition = {0, 120, 0};
        Label(m_Full->transform(), "Sample ad", 44, {0, -70, 0}, 3, kInk);
        Label(m_Full->transform(), "played locally: nothing is downloaded", 22, {0, -120, 0}, 3, Color::FromHex("8a6fa8"));
        m_Progress = UITools::AddProgressBar(m_Full->transform(), "Progress", 440, 24, 3);
        m_Progress->transform()->localPosition = {0, -300, 0};
        m_Count = Label(m_Full->transform(), "", 96, {0, -400, 0}, 3, Color::white());
        m_Caption = Label(m_Full->transform(), "", 26, {0, -480, 0}, 3, Color::FromHex("e8dcf5"));
        // The button goes through the static function rather than capturing the view, so tests
        // that call AdStandIn::PressClose take the same path.
        auto* close = UITools::AddButton(m_Full->transform(), "Close", "ui_close", 84, 84, "", 4, [] { AdStandIn::PressClose(); });
        close->transform()->localPosition = {250, 480, 0};
        m_Full->SetActive(false);

        // the consent step
        m_Consent = GameObject::Create("ConsentDialog", m_Root->transform());
        m_Consent->AddComponent<UIPanel>()->depth = 20;
        auto* cdim = UITools::AddSprite(m_Consent->transform(), "ui_dim", 0, 644, 1140);
        cdim->SetColor({0.09f, 0.03f, 0.16f, 0.7f});
        cdim->gameObject->AddComponent<BoxCollider2D>();
        cdim->ResizeCollider();
        auto* cframe = UITools::AddSprite(m_Consent->transform(), "ui_popup", 1, 560, 560, UISpriteType::Sliced);
        cframe->transform()->localPosition = {0, 0, 0};
        Label(m_Consent->transform(), "Ads and your data", 40, {0, 200, 0}, 2, kInk);
        auto* body = Label(m_Consent->transform(),
                           "Our ad partners would like to use data about this device to show ads that suit you. "
                           "You can choose non-personalised ads instead.",
                           26, {0, 80, 0}, 2, kInk);
        body->SetOverflow(UILabelOverflow::ResizeHeight);
        body->SetDimensions(460, 150);
        auto* yes = UITools::AddButton(m_Consent->transform(), "Personalised", "ui_button_green", 440, 86,
                                       "Personalised ads", 3, [] { AdStandIn::ChooseConsent(true); });
        yes->transform()->localPosition = {0, -80, 0};
        auto* no = UITools::AddButton(m_Consent->transform(), "NonPersonalised", "ui_button", 440, 86,
                                      "Non-personalised ads", 3, [] { AdStandIn::ChooseConsent(false); });
        no->transform()->localPosition = {0, -190, 0};
        m_Consent->SetActive(false);
    }
};

}  // namespace

// ---------------------------------------------------------------- configuration

void AdStandIn::SetFill(const std::string& fill) { Loaded().fill = ParseFill(fill); }
void AdStandIn::SetFailNextShow(bool on) { Loaded().failNextShow = on; }
void AdStandIn::SetConsentDialog(const std::string& mode) { Loaded().consentDialog = mode; }
void AdStandIn::SetCountdowns(float interstitialSeconds, float videoSeconds) {
    Loaded().interstitialSeconds = interstitialSeconds;
    Loaded().videoSeconds = videoSeconds;
}
float AdStandIn::InterstitialSeconds() { return Loaded().interstitialSeconds; }
float AdStandIn::VideoSeconds() { return Loaded().videoSeconds; }

// Clearing loaded makes the next access read the settings again, and the random stream is seeded
// afresh. Only memory is reset: a view on screen and an answer saved on disk are left as they are.
void AdStandIn::ResetForTests() { C() = Config{}; }

// Certain outcomes return before the random stream is touched, so they use up no draw. With a fill
// of 0.5, a draw of 0.31 fills and one of 0.7 does not.
bool AdStandIn::DrawFill() {
    Config& c = Loaded();
    if (c.fill >= 1) return true;
    if (c.fill <= 0) return false;
    if (!c.rngSeeded) {
        // Seeded at the first draw, from a private generator, so ad loads do not disturb the
        // game's own random sequence and a fixed seed repeats the same fills.
        c.rng.seed(engine::Random::Seed() ^ 0xad5eedull);
        c.rngSeeded = true;
    }
    return std::uniform_real_distribution<double>(0, 1)(c.rng) < c.fill;
}

// Reads and clears the flag together, so one request fails one show.
bool AdStandIn::TakeFailNextShow() {
    bool f = Loaded().failNextShow;
    Loaded().failNextShow = false;
    return f;
}

// ---------------------------------------------------------------- the screen

AdStandIn::FullScreen AdStandIn::Showing() {
    auto* v = AdStandInView::Existing();
    return v ? v->kind : FullScreen::None;
}
float AdStandIn::SecondsLeft() {
    auto* v = AdStandInView::Existing();
    return v && v->kind != FullScreen::None ? v->left : 0;
}
bool AdStandIn::CountdownDone() {
    auto* v = AdStandInView::Existing();
    // The dialog is left out because it has no countdown to finish.
    return v && (v->kind == FullScreen::Interstitial || v->kind == FullScreen::Rewarded) && v->left <= 0;
}
void AdStandIn::PressClose() {
    if (auto* v = AdStandInView::Existing()) v->PressClose();
}
void AdStandIn::ChooseConsent(bool personalised) {
    if (auto* v = AdStandInView::Existing()) v->ChooseConsent(personalised);
}
std::string AdStandIn::BannerUnit() {
    auto* v = AdStandInView::Existing();
    return v ? v->bannerUnit : "";
}
Rect AdStandIn::BannerRect() {
    auto* v = AdStandInView::Existing();
    return v ? v->bannerRect : Rect{};
}
float AdStandIn::ScreenDpi() {
    auto dpi = Settings::GetNumber("deviceDpi");
    return dpi && *dpi > 0 ? (float)*dpi : 96.f;
}

float AdStandIn::DpToCanvas() {
    int h = engine::Screen::height;
    // A density-independent pixel is 1/160 inch, and the canvas is 1136 units high whatever the
    // window. At 96 dpi a height of 1136 pixels gives 0.6 and 2272 gives 0.3; without a known
    // height the factor is 1.
    return h > 0 ? ScreenDpi() / 160.f * 1136.f / (float)h : 1.f;
}

void AdStandIn::ShowBanner(const void* owner, const std::string& unit, AdxBannerSize size, AdxBannerPosition position) {
    if (auto* v = AdStandInView::Get()) v->ShowBanner(owner, unit, size, position);
}
void AdStandIn::HideBanner(const void* owner) {
    if (auto* v = AdStandInView::Existing()) v->HideBanner(owner);
}

void AdStandIn::ShowFullScreen(FullScreen kind, std::function<void()> onEarned, std::function<void()> onClosed) {
    auto* v = AdStandInView::Get();
    if (!v) return;
    // One full-screen item at a time: a second request is only logged, and neither of its
    // callbacks runs, so the first item's state is not overwritten.
    if (v->kind != FullScreen::None) {
        Log::Warning("ads: a full-screen ad is already showing");
        return;
    }
    v->ShowFullScreen(kind, std::move(onEarned), std::move(onClosed));
}

// ---------------------------------------------------------------- consent

int AdStandIn::StoredConsent() {
    std::string path = ConsentPath();
    if (path.empty()) return Loaded().consent;
    auto text = engine::FileIO::ReadFile(path, engine::FileIO::kDataCap);
    if (!text) return -1;
    // Parsing without exceptions yields a discarded value for damaged text, which is not an object
    // and so ends in -1, as if never asked.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object() && j.contains("state") && j["state"].is_number_integer()) {
        int s = j["state"].get<int>();
        // Only 0, 1 and 2 are valid answers; another number in the file counts as never asked.
        if (s >= 0 && s <= 2) return s;
    }
    return -1;
}

namespace {
void StoreConsent(int state) {
    std::string path = ConsentPath();
    if (path.empty()) {
        Loaded().consent = state;
        return;
    }
    // Written to a temporary file and renamed over the old one, so a write that is cut short does
    // not leave a half-written answer in place.
    std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, so the text is flushed and the file
        // is no longer held open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"state", state}}.dump() << '\n';
        if (!out) {
            Log::Warning("ads: cannot keep the consent answer in " + path);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
}
}  // namespace

// Settles the consent state and reports it from a later frame on both paths, so the caller never
// hears back inside its own call.
void AdStandIn::AskConsent(std::function<void(int)> done) {
    int stored = StoredConsent();
    std::string mode = Loaded().consentDialog;
    // The dialog needs no earlier answer, a save folder to keep the new one, and a mode that
    // allows it. A mode other than "always" or "region" means no dialog.
    bool ask = stored < 0 && !SaveFolder::Path().empty() &&
               (mode == "always" || (mode == "region" && AsksForConsent(NativePlugin::CountryAlpha3())));
    if (!ask) {
        int state = stored >= 0 ? stored : 0;
        // Storing 0 records that no dialog was needed, so a later start finds an answer and does
        // not ask, even if the country or mode has changed since.
        if (stored < 0) StoreConsent(state);
        PlatformDriver::Post(0, [done, state] {
            if (done) done(state);
        });
        return;
    }
    // the dialog comes up from a later frame, as the network's own would
    PlatformDriver::Post(0, [done] {
        auto* v = AdStandInView::Get();
        if (!v) return;
        v->AskConsent([done](int state) {
            // Stored before done runs, so a handler that reads the consent state sees the new
            // answer.
            StoreConsent(state);
            if (done) done(state);
        });
    });
}
