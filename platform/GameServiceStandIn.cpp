/*
 * Draws the game service's sign-in dialog, achievements list and leaderboards on an overlay, one
 * screen at a time. A single GameServiceView, created on first need, holds the screen and the
 * pending sign-in callback. A sign-in travels from GameService through the hook set by Install to
 * AskSignIn, and a button press brings the reply back through Answer. The lists are read from the
 * service when a screen opens and do not follow later changes. Opening from nothing covers the app
 * and closing uncovers it, so the two must stay paired.
 */
#include "platform/GameServiceStandIn.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/BoxCollider2D.h"
#include "engine/FileIO.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "platform/GameService.h"
#include "platform/OverlayLayer.h"
#include "platform/PlatformDriver.h"

using namespace engine;

namespace {

const Color kInk = Color::FromHex("3f2260");
const Color kSoft = Color::FromHex("8a6fa8");

// What the screens list. Both lists stay empty when the file does not load, and the screens then
// say that nothing is configured.
struct Catalogue {
    bool loaded = false;
    std::vector<GameServiceStandIn::Achievement> achievements;
    std::vector<GameServiceStandIn::Board> boards;
};

const Catalogue& TheCatalogue() {
    static Catalogue c;
    if (c.loaded) return c;
    // Set before reading, so a file that fails is tried and warned about once, not on every call.
    c.loaded = true;
    std::string path = Resources::DataPath("Config/gameservice_catalogue.json");
    auto text = FileIO::ReadAll(path);
    // A missing file gives null and broken text gives a discarded value; neither is an object, so
    // one check covers both.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        Log::Warning("game service: the catalogue " + path + " does not load; its screens show the ids");
        return c;
    }
    // A missing key and a value that is not text both give "". Entries left without an id are
    // skipped below, as the id is what the service is asked by.
    auto str = [](const nlohmann::json& o, const char* key) {
        auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (auto a = j.find("achievements"); a != j.end() && a->is_array())
        for (auto& e : *a)
            if (e.is_object() && !str(e, "id").empty())
                c.achievements.push_back({str(e, "id"), str(e, "title"), str(e, "description"),
                                          e.value("points", 0)});
    if (auto b = j.find("leaderboards"); b != j.end() && b->is_array())
        for (auto& e : *b)
            if (e.is_object() && !str(e, "id").empty())
                c.boards.push_back({str(e, "id"), str(e, "title"), e.value("madeUpPlayers", false)});
    return c;
}

// Does nothing when no app is running.
void Cover(bool on) {
    if (App* app = App::Current()) app->SetCovered(on);
}

// The left pivot makes `pos` the start of the text, so rows line up whatever their length.
UILabel* Left(Transform* parent, const std::string& text, float size, Vector3 pos, int depth, Color color) {
    auto* l = OverlayLabel(parent, text, size, pos, depth, color);
    l->pivot = UIPivot::Left;
    l->SetAlignment(TextAlignment::Left);
    return l;
}

class GameServiceView : public Behaviour {
public:
    // Creates the view if there is none. The result is null when the driver has no root object, so
    // callers must check it.
    static GameServiceView* Get() {
        if (s_View) return s_View;
        GameObject* root = PlatformDriver::Root();
        if (!root) return nullptr;
        s_View = root->AddComponent<GameServiceView>();
        return s_View;
    }
    // For calls that should not create a view just by asking about one.
    static GameServiceView* Existing() { return s_View; }

    GameServiceStandIn::Screen showing = GameServiceStandIn::Screen::None;

    void AskSignIn(std::function<void(bool)> answer) {
        Open(GameServiceStandIn::Screen::SignIn);
        // Stored after Open, which answers a sign-in still pending with no. Stored before it, the
        // new callback would replace the old one and be refused itself.
        m_Answer = std::move(answer);
        auto* t = m_Content->transform();
        auto* frame = UITools::AddSprite(t, "ui_popup", 1, 560, 700, UISpriteType::Sliced);
        frame->transform()->localPosition = {0, 0, 0};
        auto* icon = UITools::AddSprite(t, "ui_icon_games", 2, 120, 120);
        icon->transform()->localPosition = {0, 240, 0};
        auto* title = OverlayLabel(t, "Sign in to play games", 38, {0, 150, 0}, 2, kInk);
        title->SetAlignment(TextAlignment::Center);
        title->ShrinkInto(480, 50);
        auto* body = OverlayLabel(t,
                                  "Quillaby would like to keep your achievements, weekly ranking and cloud save "
                                  "with the game service.",
                                  25, {0, 65, 0}, 2, kInk);
        body->SetAlignment(TextAlignment::Center);
        body->SetOverflow(UILabelOverflow::ResizeHeight);
        body->SetDimensions(470, 100);
        std::string who = "Player: " + GameService::Instance().LocalUser().name;
        OverlayLabel(t, who, 24, {0, -15, 0}, 2, kSoft)->ShrinkInto(470, 32);
        // The buttons go through the static Answer, which looks the view up again, so they hold no
        // pointer to it.
        UITools::AddButton(t, "SignIn", "ui_button_green", 400, 84, "Sign in", 3, [] { GameServiceStandIn::Answer(true); })
            ->transform()
            ->localPosition = {0, -100, 0};
        UITools::AddButton(t, "NotNow", "ui_button", 400, 78, "Not now", 3, [] { GameServiceStandIn::Answer(false); })
            ->transform()
            ->localPosition = {0, -195, 0};
        OverlayLabel(t, "local stand-in: nothing leaves this computer", 18, {0, -262, 0}, 2, kSoft)->ShrinkInto(480, 24);
    }

    // The callback is moved out and the dialog closed before it is called, so a screen that the
    // callback opens is not closed again here. A second press finds another state showing and is
    // ignored.
    void Answer(bool signIn) {
        if (showing != GameServiceStandIn::Screen::SignIn) return;
        auto answer = std::move(m_Answer);
        m_Answer = nullptr;
        Close();
        if (answer) answer(signIn);
    }

    void ShowAchievements() {
        Open(GameServiceStandIn::Screen::Achievements);
        auto* t = Frame("Achievements");
        const auto& list = TheCatalogue().achievements;
        GameService& service = GameService::Instance();
        int unlocked = 0, points = 0, total = 0;
        // Totals are counted in a pass of their own because the summary line stands above the
        // rows. An achievement counts as unlocked from 100 percent.
        for (auto& a : list) {
            total += a.points;
            if (service.AchievementPercent(a.id) >= 100) ++unlocked, points += a.points;
        }
        OverlayLabel(t, std::to_string(unlocked) + " of " + std::to_string(list.size()) + " unlocked, " +
                            std::to_string(points) + " of " + std::to_string(total) + " points",
                     24, {0, 420, 0}, 3, kSoft)
            ->ShrinkInto(540, 30);
        float y = 378;
        // Rows shrink to fit 870 units: up to 32 keep the full 27, while 40 get 21.75 each. Text
        // and icons scale with the step. The max avoids dividing by zero for an empty list.
        const float step = std::min(27.f, 870.f / std::max<size_t>(1, list.size()));
        for (auto& a : list) {
            bool done = service.AchievementPercent(a.id) >= 100;
            auto* mark = UITools::AddSprite(t, done ? "ui_tick" : "ui_lock", 3, step * 0.8f, step * 0.8f);
            mark->transform()->localPosition = {-262, y, 0};
            Color ink = done ? kInk : kSoft;
            // An achievement without a title shows its id.
            Left(t, a.title.empty() ? a.id : a.title, step * 0.72f, {-240, y, 0}, 3, ink)->ShrinkInto(190, step);
            Left(t, a.description, step * 0.66f, {-40, y, 0}, 3, ink)->ShrinkInto(250, step);
            auto* pts = OverlayLabel(t, std::to_string(a.points), step * 0.66f, {262, y, 0}, 3, ink);
            pts->pivot = UIPivot::Right;
            pts->SetAlignment(TextAlignment::Right);
            y -= step;
        }
        if (list.empty()) OverlayLabel(t, "No achievements are configured", 26, {0, 0, 0}, 3, kSoft);
    }

    void ShowLeaderboards() {
        Open(GameServiceStandIn::Screen::Leaderboards);
        auto* t = Frame("Leaderboards");
        GameService& service = GameService::Instance();
        auto fakes = service.FakeProfiles();
        // Falls back to the id itself when no profile matches.
        auto nameOf = [&](const std::string& id) {
            if (id == GameService::kLocalId) return service.LocalUser().name;
            for (auto& p : fakes)
                if (p.id == id) return p.name;
            return id;
        };
        OverlayLabel(t, "This week", 24, {0, 420, 0}, 3, kSoft);
        float y = 372;
        // Boards are stacked downward, with y carrying the position from one to the next. A board
        // with five rows takes 40 + 34 + 5 * 34 + 22 = 266 units, one of the player's own 40 + 56
        // = 96.
        for (auto& b : TheCatalogue().boards) {
            OverlayLabel(t, b.title.empty() ? b.id : b.title, 30, {0, y, 0}, 3, kInk)->ShrinkInto(520, 36);
            y -= 40;
            if (!b.madeUpPlayers) {
                // a board of the player's own: no one else's scores are made up for it
                int64_t mine = service.WeeklyScore(b.id);
                std::string you = mine > 0 ? "Your best this week: " + std::to_string(mine)
                                           : "You have no score on this board this week";
                OverlayLabel(t, you, 24, {0, y, 0}, 3, kSoft)->ShrinkInto(520, 30);
                y -= 56;
                continue;
            }
            auto standings = service.Standings(b.id);
            const ServiceScore* mine = nullptr;
            // Searches the whole board, not just the five rows shown, so a player at rank 17 still
            // sees that rank. The pointer refers into `standings`, which must not change while it
            // is used.
            for (auto& s : standings)
                if (s.playerId == GameService::kLocalId) mine = &s;
            std::string you = mine ? "You: " + std::to_string(mine->value) + ", rank " + std::to_string(mine->rank) +
                                         " of " + std::to_string(standings.size())
                                   : "You have no score on this board this week";
            OverlayLabel(t, you, 22, {0, y, 0}, 3, kSoft)->ShrinkInto(520, 28);
            y -= 34;
            for (size_t i = 0; i < standings.size() && i < 5; ++i) {
                const auto& s = standings[i];
                static const char* medals[] = {"ui_rank_goldmedal", "ui_rank_silvermedal", "ui_rank_bronzemedal"};
                // Position i always has rank i + 1, so the first three rows get medals and the
                // fourth and fifth their number.
                if (i < 3) UITools::AddSprite(t, medals[i], 3, 30, 30)->transform()->localPosition = {-230, y, 0};
                else OverlayLabel(t, std::to_string(s.rank), 22, {-230, y, 0}, 3, kInk);
                bool self = s.playerId == GameService::kLocalId;
                Left(t, nameOf(s.playerId), 24, {-195, y, 0}, 3, self ? Color::FromHex("c2185b") : kInk)->ShrinkInto(300, 30);
                auto* v = OverlayLabel(t, std::to_string(s.value), 24, {240, y, 0}, 3, kInk);
                v->pivot = UIPivot::Right;
                v->SetAlignment(TextAlignment::Right);
                y -= 34;
            }
            y -= 22;
        }
        if (TheCatalogue().boards.empty()) OverlayLabel(t, "No leaderboards are configured", 26, {0, 0, 0}, 3, kSoft);
    }

    // Returns early when nothing shows, so the cover is lifted once for each time it was set. The
    // content is just hidden here; the next Open destroys it.
    void Close() {
        if (showing == GameServiceStandIn::Screen::None) return;
        showing = GameServiceStandIn::Screen::None;
        if (m_Content) m_Content->SetActive(false);
        Cover(false);
    }

    void Update() override { m_Overlay.KeepOwn(); }

    void OnDestroy() override {
        // Cleared so that Get makes a new view instead of returning a destroyed one.
        if (s_View == this) s_View = nullptr;
        // a cover left behind would keep the game frozen
        if (showing != GameServiceStandIn::Screen::None) Cover(false);
    }

private:
    // a fresh screen of that kind over a dim that takes every touch
    void Open(GameServiceStandIn::Screen kind) {
        // The overlay is made once and reused; only the content below it is replaced for each
        // screen.
        if (!m_Overlay.root)
            m_Overlay = OverlayLayer::Make(transform(), "GameServiceOverlay", GameServiceStandIn::kOverlayLayer,
                                           "ServiceOverlay", 99, 4000);
        if (m_Content) GameObject::Destroy(m_Content);
        m_Content = GameObject::Create("Screen", m_Overlay.root->transform());
        m_Content->AddComponent<UIPanel>()->depth = 1;
        auto* dim = UITools::AddSprite(m_Content->transform(), "ui_dim", 0, 644, 1140);
        dim->SetColor({0.09f, 0.03f, 0.16f, 0.75f});
        dim->gameObject->AddComponent<BoxCollider2D>();
        dim->ResizeCollider();
        if (kind == GameServiceStandIn::Screen::SignIn && showing == GameServiceStandIn::Screen::SignIn && m_Answer) {
            // a second sign-in while one is asked: the first is answered no
            auto first = std::move(m_Answer);
            // Emptied before the call, so a callback that opens another sign-in cannot have itself
            // answered twice.
            m_Answer = nullptr;
            first(false);
        }
        // Going from one screen straight to another leaves the cover as it is.
        if (showing == GameServiceStandIn::Screen::None) Cover(true);
        showing = kind;
    }
    // the screens' frame with its title and close button
    Transform* Frame(const std::string& title) {
        auto* t = m_Content->transform();
        auto* frame = UITools::AddSprite(t, "ui_popup", 1, 600, 1060, UISpriteType::Sliced);
        frame->transform()->localPosition = {0, -10, 0};
        UITools::AddSprite(t, "ui_icon_games", 2, 64, 64)->transform()->localPosition = {-235, 478, 0};
        OverlayLabel(t, title, 38, {0, 476, 0}, 3, kInk)->ShrinkInto(380, 50);
        UITools::AddButton(t, "Close", "ui_close", 76, 76, "", 4, [] { GameServiceStandIn::PressClose(); })
            ->transform()
            ->localPosition = {262, 480, 0};
        return t;
    }

    static inline GameServiceView* s_View = nullptr;
    OverlayLayer m_Overlay;
    GameObject* m_Content = nullptr;
    std::function<void(bool)> m_Answer;
};

}  // namespace

// The hook belongs to this one service; another passed to GameService::SetInstance needs its own
// Install. The dialog takes the player's name from GameService::Instance, so the service installed
// here should be that one.
void GameServiceStandIn::Install(GameService& service) {
    service.askSignIn = [](std::function<void(bool)> answer) {
        if (auto* v = GameServiceView::Get()) v->AskSignIn(std::move(answer));
        else answer(true);  // no screen to ask on (headless tools)
    };
}

// Does nothing when there is no view to draw on.
void GameServiceStandIn::ShowScreen(bool achievements) {
    auto* v = GameServiceView::Get();
    if (!v) return;
    if (achievements) v->ShowAchievements();
    else v->ShowLeaderboards();
}

GameServiceStandIn::Screen GameServiceStandIn::Showing() {
    // Asks without creating, so checking the state does not build a view.
    auto* v = GameServiceView::Existing();
    return v ? v->showing : Screen::None;
}

void GameServiceStandIn::Answer(bool signIn) {
    if (auto* v = GameServiceView::Existing()) v->Answer(signIn);
}

// The sign-in dialog cannot be closed this way: closing it would leave its callback waiting, so it
// has to end through Answer.
void GameServiceStandIn::PressClose() {
    auto* v = GameServiceView::Existing();
    if (v && v->showing != Screen::SignIn) v->Close();
}

// Returns a copy, and the first call may load the catalogue.
std::vector<GameServiceStandIn::Achievement> GameServiceStandIn::Achievements() { return TheCatalogue().achievements; }
std::vector<GameServiceStandIn::Board> GameServiceStandIn::Leaderboards() { return TheCatalogue().boards; }
