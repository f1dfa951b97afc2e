#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class UIWidget;
}

// A sky strip sliding left a little every frame and jumping back once it has moved its own
// width (the strip carries two copies side by side, so the jump does not show).
class SkyParallax : public engine::Behaviour {
public:
    float parallaxVelocity = 0.1f;
    engine::UIWidget* skyRenderer = nullptr;
    engine::Vector3 originPos;
    float length = 0;
    float temp = 0;

    void Start() override;
    void Update() override;
};
