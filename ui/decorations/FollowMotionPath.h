#pragma once
#include "engine/Behaviour.h"

namespace engine {
class Transform;
}
class MotionPath;

// Moves its object along a MotionPath at a constant speed (scene units per second; negative
// runs backwards), on the fixed step, facing the way it travels. Without loop it stops for
// good past the end.
class FollowMotionPath : public engine::Behaviour {
public:
    MotionPath* motionPath = nullptr;
    float startPosition = 0;
    float speed = 1;
    bool loop = true;
    float uv = 0;
    float frequency = 0;
    engine::Transform* StageItem = nullptr;

    void StageSetting() {}

    void Start() override;
    void FixedUpdate() override;
};
