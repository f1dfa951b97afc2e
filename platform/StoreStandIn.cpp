/*
 * Simulates store purchases with a sheet that has its own camera and layer. Purchase opens the
 * single StoreSheetView, the buttons come back through PressBuy and PressCancel, and Finish closes
 * the sheet and hands the result to the caller's callback. The sheet value is the state: None,
 * then Confirm, then back to None directly or by way of Failed. Prices and the failure switch sit
 * in a separate Config, filled on first use.
 */
#include "platform/StoreStandIn.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/Behaviour.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "platform/PlatformDriver.h"
#include "platform/Settings.h"

using namespace engine;

namespace {

constexpr int kStoreLayer = 28;  // under the ad overlay's layer, above everything of the game

// Kept apart from the view, so prices can be asked and values set without a scene to put a sheet
// in.
struct Config {
    bool loaded = false;
    bool fail = false;
    std::map<std::string, std::string> catalogue;
};
Config& C() {
    static Config c;
    return c;
}

Config& Loaded() {
    Config& c = C();
    if (c.loaded) return c;
    // Set before the file is read, so a missing or damaged catalogue is reported once and not at
    // each price lookup.
    c.loaded = true;
    c.fail = Settings::GetString("storePurchasesFail", "0") == "1";
    auto text = Resources::LoadText("Config/store_catalogue.json");
    if (!text) {
        Log::Warning("store: data/Config/store_catalogue.json is missing; offers show their table prices");
        return c;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // Parsing is told not to throw: a broken text gives a discarded value, which is no object
    // either, so one test covers both cases.
    if (!j.is_object()) {
        Log::Error("store: data/Config/store_catalogue.json does not parse");
        return c;
    }
    for (auto& [id, price] : j.items())
        if (price.is_string()) c.catalogue[id] = price.get<std::string>();
    return c;
}

const Color kInk = Color::FromHex("3f2260");
const Color kSoft = Color::FromHex("8a6fa8");

// A wrap of 0 leaves the label's own overflow setting. A positive wrap fixes the width and lets
// the height grow, starting from 1.25 times the text size: size 40 starts at 50.
UILabel* Label(Transform* parent, float size, Vector3 pos, int depth, Color color, float wrap = 0) {
    auto* l = UITools::AddLabel(parent, "", size, depth);
    l->transform()->localPosition = pos;
    l->SetColor(color);
    l->SetAlignment(TextAlignment::Center);
    if (wrap > 0) {
        l->SetOverflow(UILabelOverflow::ResizeHeight);
        l->SetDimensions(wrap, size * 1.25f);
    }
    return l;
}

// Hangs on the driver's object, which is kept across scene loads, so one view serves purchase
// after purchase. Its objects are built at the first Open and afterwards merely shown and hidden.
class StoreSheetView : public Behaviour {
public:
    static StoreSheetView* Get() {
        if (s_View) return s_View;
        GameObject* root = PlatformDriver::Root();
        if (!root) return nullptr;
        s_View = root->AddComponent<StoreSheetView>();
        return s_View;
    }
    // The queries and presses use this one, so asking what is showing does not create the driver
    // or the view.
    static StoreSheetView* Existing() { return s_View; }

    StoreStandIn::Sheet sheet = StoreStandIn::Sheet::None;
    std::string title, price;

    // The sheet must be None on entry, which Purchase checks: a callback still held here would be
    // replaced without ever getting its answer.
    void Open(const std::string& t, const std::string& p, StoreStandIn::Done d) {
        Build();
        title = t;
        price = p;
        done = std::move(d);
        sheet = StoreStandIn::Sheet::Confirm;
        m_Offer->SetText(title);
        m_Price->SetText(price);
        // Both halves are set each time, because a purchase that failed leaves the notice switched
        // on and the question switched off.
        m_Confirm->SetActive(true);
        m_Failed->SetActive(false);
        m_Root->SetActive(true);
    }

    void Buy() {
        // A repeated press finds the sheet in another state and does nothing, so the callback is
        // not answered twice.
        if (sheet != StoreStandIn::Sheet::Confirm) return;
        // A simulated failure keeps the callback waiting; it gets its false from Cancel, when the
        // notice is dismissed.
        if (Loaded().fail) {
            // the store's own error, shown until the player dismisses it
            sheet = StoreStandIn::Sheet::Failed;
            m_Confirm->SetActive(false);
            m_Failed->SetActive(true);
            Log::Info("store: the purchase of \"" + title + "\" failed (simulated failure)");
            return;
        }
        Log::Info("store: simulated purchase of \"" + title + "\" at " + price);
        Finish(true);
    }

    void Cancel() {
        if (sheet == StoreStandIn::Sheet::None) return;
        // The notice's OK button arrives here too, with the sheet in Failed; that is no
        // cancellation and is not logged as one.
        if (sheet == StoreStandIn::Sheet::Confirm) Log::Info("store: purchase cancelled");
        Finish(false);
    }

    // Repeated in each frame, because a camera created after the sheet may come with the sheet's
    // layer in its masks.
    void Update() override { KeepLayerOwn(); }

    void OnDestroy() override {
        // Lets the next Get create a new view instead of returning a pointer to this destroyed
        // one.
        if (s_View == this) s_View = nullptr;
    }

private:
    static inline StoreSheetView* s_View = nullptr;
    StoreStandIn::Done done;
    GameObject *m_Root = nullptr, *m_Confirm = nullptr, *m_Failed = nullptr;
    Camera* m_Camera = nullptr;
    UILabel *m_Offer = nullptr, *m_Price = nullptr;

    // The state is reset and the callback moved out before it is called, so it may start another
    // purchase itself: that one finds the sheet at None, and its own callback is not wiped
    // afterwards.
    void Finish(bool ok) {
        sheet = StoreStandIn::Sheet::None;
        if (m_Root) m_Root->SetActive(false);
        auto d = std::move(done);
        done = nullptr;
        if (d) d(ok);
    }

    // only the sheet's camera draws and hits its layer
    void KeepLayerOwn() {
        if (!m_Camera) return;
        // Bit 28, 0x10000000. Clearing that single bit leaves the other layers of those cameras as
        // they were.
        const int bit = 1 << kStoreLayer;
        for (Camera* c : Camera::ByDepth())
            if (c != m_Camera) {
                c->cullingMask &= ~bit;
                c->eventMask &= ~bit;
            }
    }

    void Build() {
        if (m_Root) return;
        LayerMask::SetLayerName(kStoreLayer, "StoreOverlay");
        m_Root = GameObject::Create("StoreSheet", transform());
        m_Root->layer = kStoreLayer;
        m_Root->transform()->localPosition = {-2000, 0, 0};
        m_Root->AddComponent<UIPanel>()->depth = 0;
        auto* camGo = GameObject::Create("Camera", m_Root->transform());
        camGo->transform()->localPosition = {0, 0, -1000};
        auto* cam = camGo->AddComponent<Camera>();
        cam->orthographicSize = 568;
        cam->depth = 90;
        cam->cullingMask = cam->eventMask = 1 << kStoreLayer;
        // The colour is not cleared, so the game's picture stays visible behind the dimmed sheet.
        cam->clearFlags = CameraClearFlags::Depth;
        m_Camera = cam;
        KeepLayerOwn();

        auto* body = GameObject::Create("Sheet", m_Root->transform());
        body->AddComponent<UIPanel>()->depth = 1;
        Transform* t = body->transform();
        auto* dim = UITools::AddSprite(t, "ui_dim", 0, 644, 1140);
        dim->SetColor({0.05f, 0.02f, 0.1f, 0.7f});
        dim->gameObject->AddComponent<BoxCollider2D>();  // nothing under the sheet is touched
        dim->ResizeCollider();
        // the sheet rises from the bottom edge, as a phone's store sheet does
        auto* frame = UITools::AddSprite(t, "ui_panel", 1, 620, 560, UISpriteType::Sliced);
        frame->transform()->localPosition = {0, -280, 0};
        frame->SetColor(Color::FromHex("fffaf0"));
        auto* head = Label(t, 30, {0, -40, 0}, 2, kSoft);
        head->SetText("Store · simulated purchase");

        m_Confirm = GameObject::Create("Confirm", t);
        Transform* c = m_Confirm->transform();
        m_Offer = Label(c, 40, {0, -110, 0}, 2, kInk, 560);
        m_Price = Label(c, 56, {0, -190, 0}, 2, kInk);
        auto* note = Label(c, 24, {0, -260, 0}, 2, kSoft, 560);
        note->SetText("Nothing is charged: this build only simulates the store.");
        // The buttons take the static way that tests use as well, and so hold no pointer to the
        // view.
        auto* buy = UITools::AddButton(c, "Buy", "ui_button_green", 260, 90, "Buy", 3, [] { StoreStandIn::PressBuy(); });
        buy->transform()->localPosition = {-140, -380, 0};
        auto* cancel = UITools::AddButton(c, "Cancel", "ui_button", 260, 90, "Cancel", 3, [] { StoreStandIn::PressCancel(); });
        cancel->transform()->localPosition = {140, -380, 0};

        m_Failed = GameObject::Create("Failed", t);
        Transform* f = m_Failed->transform();
        auto* msg = Label(f, 36, {0, -150, 0}, 2, kInk, 540);
        msg->SetText("The purchase did not go through. Nothing was charged.");
        auto* ok = UITools::AddButton(f, "OK", "ui_button_green", 260, 90, "OK", 3, [] { StoreStandIn::PressCancel(); });
        ok->transform()->localPosition = {0, -380, 0};
        m_Failed->SetActive(false);
        m_Root->SetActive(false);
    }
};

}  // namespace

std::optional<std::string> StoreStandIn::LocalizedPrice(const std::string& productId) {
    const auto& cat = Loaded().catalogue;
    auto it = cat.find(productId);
    if (it == cat.end()) return std::nullopt;
    return it->second;
}

void StoreStandIn::Purchase(const std::string& productId, const std::string& title, const std::string& price,
                            Done done) {
    auto* v = StoreSheetView::Get();
    // No view and a busy view end alike: the callback hears false inside this very call, not on a
    // later frame.
    if (!v || v->sheet != Sheet::None) {
        Log::Warning("store: a purchase is already in progress; \"" + productId + "\" refused");
        if (done) done(false);
        return;
    }
    Log::Info("store: purchase of " + productId + " asked");
    v->Open(title, price, std::move(done));
}

StoreStandIn::Sheet StoreStandIn::Showing() {
    auto* v = StoreSheetView::Existing();
    return v ? v->sheet : Sheet::None;
}
std::string StoreStandIn::ShownTitle() {
    auto* v = StoreSheetView::Existing();
    // The view keeps the last title and price after closing, so they count only while a sheet is
    // up.
    return v && v->sheet != Sheet::None ? v->title : "";
}
std::string StoreStandIn::ShownPrice() {
    auto* v = StoreSheetView::Existing();
    return v && v->sheet != Sheet::None ? v->price : "";
}
void StoreStandIn::PressBuy() {
    if (auto* v = StoreSheetView::Existing()) v->Buy();
}
void StoreStandIn::PressCancel() {
    if (auto* v = StoreSheetView::Existing()) v->Cancel();
}
// Goes through Loaded so that the first load is already done; written into an unloaded Config, the
// value would be overwritten by that load.
void StoreStandIn::SetPurchasesFail(bool fail) { Loaded().fail = fail; }
void StoreStandIn::SetCatalogue(std::map<std::string, std::string> prices) { Loaded().catalogue = std::move(prices); }
// Also clears the loaded flag, so the next use fills the Config again. A sheet that is open stays
// open.
void StoreStandIn::ResetForTests() { C() = Config{}; }
