#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

// A curve over time: keys with tangents, cubic Hermite between them, held flat before the
// first key and after the last.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    std::vector<Keyframe> keys;  // sorted by time

    float Evaluate(float t) const;
    bool empty() const { return keys.empty(); }
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }

    // keys with flat tangents
    static AnimationCurve Flat(std::initializer_list<std::pair<float, float>> points);
    // straight segments between the points
    static AnimationCurve Linear(std::initializer_list<std::pair<float, float>> points);
};
