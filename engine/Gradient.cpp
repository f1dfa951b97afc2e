/*
 * Finds the first key at or after the clamped time and blends from the key before it, once for
 * colour and once for alpha, which relies on both key lists being sorted by time.
 */
#include "engine/Gradient.h"

namespace engine {

Gradient Gradient::Between(const Color& a, const Color& b) {
    return {{{0, a}, {1, b}}, {{0, a.a}, {1, b.a}}};
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Color::white();
    if (!colorKeys.empty()) {
        c = colorKeys.front().color;
        if (t >= colorKeys.back().time) c = colorKeys.back().color;
        else
            for (size_t i = 1; i < colorKeys.size(); ++i)
                if (t <= colorKeys[i].time) {
                    const auto& a = colorKeys[i - 1];
                    const auto& b = colorKeys[i];
                    float span = b.time - a.time;
                    // With keys at 0.5 and 1, t = 0.75 gives 0.25 / 0.5, halfway. A zero span, two
                    // keys at one time, would divide by zero, so it takes the later key.
                    c = span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
                    // Before the first key the blend factor is negative, so the first colour is
                    // held instead.
                    if (t < a.time) c = a.color;
                    break;
                }
    }
    float alpha = c.a;  // no alpha keys: the colour's own
    if (!alphaKeys.empty()) {
        alpha = alphaKeys.front().alpha;
        if (t >= alphaKeys.back().time) alpha = alphaKeys.back().alpha;
        else
            for (size_t i = 1; i < alphaKeys.size(); ++i)
                if (t <= alphaKeys[i].time) {
                    const auto& a = alphaKeys[i - 1];
                    const auto& b = alphaKeys[i];
                    float span = b.time - a.time;
                    alpha = span > 0 ? a.alpha + (b.alpha - a.alpha) * (t - a.time) / span : b.alpha;
                    if (t < a.time) alpha = a.alpha;
                    break;
                }
    }
    c.a = alpha;
    return c;
}

}  // namespace engine
