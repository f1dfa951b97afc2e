#pragma once
#include "engine/Behaviour.h"

namespace engine {
class Camera;
}

// Shakes the camera on its object, one shake at a time (a request during a shake is dropped).
class CameraShake : public engine::Behaviour {
public:
    bool isShaking = false;
    engine::Camera* cam = nullptr;

    void Awake() override;
    void ShakeCameraPosition(float duration, float strength);
    void ShakeCameraRotation(float duration, float strength);
    bool IsShaking() const { return isShaking; }
};
