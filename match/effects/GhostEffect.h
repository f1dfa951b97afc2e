#pragma once
#include "match/effects/PooledEffect.h"

namespace engine {
class Transform;
}

// A wisp that flies from the ghost to a bomb it has just made.
class GhostEffect : public PooledEffect {
public:
    static constexpr float kFlightTime = 1.f;

    GhostEffect();
    // distance and the two depths are given by the caller but the flight does not use them
    void SetInfo(engine::Transform* start, engine::Transform* end, float distance, float startDepth, float endDepth);
    void ReStore() { Restore(); }
};
