/*
 * Plays a keyframed sprite animation over a full-screen background. PlayFullScreenMovie creates a
 * UI root, has Load build the sprites and read the keys, and applies the first pose. Update then
 * advances the time and Apply asks Sample for the scale and alpha of each layer. At the end the
 * object is deactivated, not destroyed, so the returned pointer can still be asked whether it is
 * playing.
 */
#include "platform/MoviePlayer.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"

MoviePlayer* MoviePlayer::PlayFullScreenMovie(const std::string& file, const engine::Color& background) {
    auto* root = engine::UIRoot::Create("Movie", 100);
    if (!root) return nullptr;
    auto* player = root->gameObject->AddComponent<MoviePlayer>();
    // Only the last extension is cut: "play.mp4" gives "play". Without a dot rfind returns npos
    // and the name stays whole.
    std::string name = file.substr(0, file.rfind('.'));
    // A failed Load does not stop playback: background and length are already set, so a caller
    // waiting for the end still gets one.
    if (!player->Load(name, background)) engine::Log::Warning("movie '" + file + "' not found; showing its background");
    player->m_Playing = true;
    // Poses the layers at time 0 now; otherwise they would keep their unkeyed scale and alpha
    // until the first Update.
    player->Apply();
    return player;
}

bool MoviePlayer::Load(const std::string& name, const engine::Color& background) {
    auto* panel = gameObject->AddComponent<engine::UIPanel>();
    panel->depth = 1000;
    auto* bgObj = engine::GameObject::Create("Background", transform());
    auto* bg = bgObj->AddComponent<engine::UISprite>();
    bg->SetSpriteName("ui_dim");
    bg->SetDimensions(engine::UIRoot::manualWidth + 4, engine::UIRoot::manualHeight + 4);
    bg->SetColor(background);
    // Set before the early returns, so a missing or damaged movie shows its background for 2
    // seconds.
    length = 2.f;
    auto text = engine::Resources::LoadText("Movies/" + name);
    if (!text) return false;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("movie '" + name + "' does not parse");
        return false;
    }
    length = j.value("length", 2.f);
    // A colour in the movie's data takes precedence over the one the caller passed.
    if (j.contains("background") && j["background"].is_string())
        bg->SetColor(engine::Color::FromHex(j["background"].get<std::string>().c_str()));
    // Later layers in the file get higher depths, so the order of the list is the stacking order.
    int depth = 1;
    for (auto& l : j.value("layers", nlohmann::json::array())) {
        if (!l.is_object()) continue;
        auto* obj = engine::GameObject::Create(l.value("sprite", std::string("layer")), transform());
        obj->transform()->localPosition = {l.value("x", 0.f), l.value("y", 0.f), 0};
        Layer layer;
        layer.sprite = obj->AddComponent<engine::UISprite>();
        layer.sprite->SetSpriteName(l.value("sprite", std::string()));
        layer.sprite->SetDimensions(l.value("width", 100.f), l.value("height", 100.f));
        layer.sprite->depth = depth++;
        for (auto& k : l.value("keys", nlohmann::json::array()))
            if (k.is_object()) layer.keys.push_back({k.value("t", 0.f), k.value("scale", 1.f), k.value("alpha", 1.f)});
        m_Layers.push_back(std::move(layer));
    }
    return true;
}

// Expects keys in ascending t. Before the first key and after the last, that key's values hold;
// without keys the defaults give scale 1 and alpha 1. Two keys at the same t make a cut: at t
// itself the earlier one answers, just after it the later one takes over.
MoviePlayer::Key MoviePlayer::Sample(const std::vector<Key>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().t) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].t) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // u is the share of the way from a to b, then eased. With alpha 0 at t 0 and alpha 1 at t
        // 1, time 0.25 gives 0.0625 * 2.5, about 0.156, instead of 0.25.
        float u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.f;
        // ease in and out between keys
        u = u * u * (3 - 2 * u);
        return {t, a.scale + (b.scale - a.scale) * u, a.alpha + (b.alpha - a.alpha) * u};
    }
    return keys.back();
}

void MoviePlayer::Apply() {
    for (auto& l : m_Layers) {
        Key k = Sample(l.keys, elapsed);
        l.sprite->transform()->localScale = {k.scale, k.scale, 1};
        l.sprite->SetAlpha(k.alpha);
    }
}

void MoviePlayer::Update() {
    if (!m_Playing) return;
    // Unscaled time keeps the movie running while the game's time scale is zero.
    elapsed += engine::Time::unscaledDeltaTime;
    Apply();
    if (elapsed >= length) {
        m_Playing = false;
        gameObject->SetActive(false);
    }
}
