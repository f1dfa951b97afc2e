#pragma once
#include <functional>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "match/effects/PooledEffect.h"

namespace engine {
class Transform;
}

// The time machine's star: it spins along a bending, speeding curve to its target, plays
// "crossbomb" there, calls back once and goes back to the pool. One step per frame (the
// fixed tick), so the flight always takes the same 72 frames.
class SpecialMoveEffect : public PooledEffect {
public:
    engine::Transform* MoveTarget = nullptr;
    float delta = 0;
    std::function<void()> completeAction;
    static constexpr float OriginSpeed = 0.005f;

    void SetTarget(engine::Transform* target, std::function<void()> action);
    // The target's position is read every frame through targetPosition, already in the
    // game field's space: the moves label lives on the HUD, under another camera, so the
    // caller converts (Camera::WorldToScreenPoint / ScreenToWorldPoint).
    void SetTarget(std::function<engine::Vector3()> targetPosition, std::function<void()> action);

private:
    void Begin(engine::Transform* target, std::function<engine::Vector3()> targetPosition,
               std::function<void()> action);
    engine::Routine Co_Move();
    std::function<engine::Vector3()> m_TargetPosition;
};
