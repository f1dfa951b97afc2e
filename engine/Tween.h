#pragma once
#include <cstddef>

namespace engine {

// Tween engine (move, scale, rotate, fade, shake, value tweens and sequences).
class TweenManager {
public:
    static TweenManager& Instance();
    void Update(float deltaTime, float unscaledDeltaTime);
    void Reset();
    size_t ActiveCount() const;
};

}  // namespace engine
