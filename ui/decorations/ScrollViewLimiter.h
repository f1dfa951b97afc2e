#pragma once
#include "engine/Behaviour.h"

// Holds a horizontal strip between its first page (x 0) and its last (x -2960).
class ScrollViewLimiter : public engine::Behaviour {
public:
    static constexpr float kMinX = -2960;
    void Update() override;
};
