#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class UISprite;
}

// The device's full-screen movie player. A movie is a short keyframed animation of our own
// sprites described in data/Movies/<name>.json ("play.mp4" plays Movies/play); it shows for
// its length over its background colour, with no controls, then hides itself.
class MoviePlayer : public engine::Behaviour {
public:
    static MoviePlayer* PlayFullScreenMovie(const std::string& file, const engine::Color& background);

    struct Key {
        float t = 0, scale = 1, alpha = 1;
    };
    struct Layer {
        engine::UISprite* sprite = nullptr;
        std::vector<Key> keys;
    };

    float length = 0;
    float elapsed = 0;
    bool playing() const { return m_Playing; }
    void Update() override;

    static Key Sample(const std::vector<Key>& keys, float t);

private:
    bool Load(const std::string& name, const engine::Color& background);
    void Apply();
    std::vector<Layer> m_Layers;
    bool m_Playing = false;
};
