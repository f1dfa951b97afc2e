#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {

// Colour keys and alpha keys over 0..1, blended linearly.
class Gradient {
public:
    struct ColorKey {
        float time;
        Color color;
    };
    struct AlphaKey {
        float time;
        float alpha;
    };
    std::vector<ColorKey> colorKeys;  // by time
    std::vector<AlphaKey> alphaKeys;

    Gradient() = default;
    Gradient(std::vector<ColorKey> c, std::vector<AlphaKey> a) : colorKeys(std::move(c)), alphaKeys(std::move(a)) {}
    // from one colour to another, alpha included
    static Gradient Between(const Color& from, const Color& to);

    Color Evaluate(float t) const;
};

}  // namespace engine
