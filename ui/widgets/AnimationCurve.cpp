/*
 * Evaluates a keyframed curve with cubic Hermite interpolation, holding the end values outside the
 * key range. Only the initializer-list constructor sorts its keys; Flat and Linear keep the order
 * given, so their points must be passed in ascending time.
 */
#include "ui/widgets/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The range checks above leave t strictly between the first and last key, so the key found
    // here has one before it.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Flat(std::initializer_list<std::pair<float, float>> points) {
    AnimationCurve c;
    for (auto& p : points) c.keys.push_back({p.first, p.second, 0, 0});
    return c;
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<std::pair<float, float>> points) {
    AnimationCurve c;
    for (auto& p : points) c.keys.push_back({p.first, p.second, 0, 0});
    for (size_t i = 0; i + 1 < c.keys.size(); ++i) {
        float dt = c.keys[i + 1].time - c.keys[i].time;
        // Points (0,0) and (2,10) give slope 5, and Evaluate(1) returns 5, on the straight line.
        // Equal times get slope 0 to avoid dividing by zero.
        float slope = dt > 0 ? (c.keys[i + 1].value - c.keys[i].value) / dt : 0;
        c.keys[i].outTangent = slope;
        c.keys[i + 1].inTangent = slope;
    }
    return c;
}
