#pragma once
#include "engine/Behaviour.h"

namespace engine {
class Camera;
}

// Widens a camera on screens taller than 16:9.
class CameraResizer : public engine::Behaviour {
public:
    engine::Camera* cam = nullptr;
    bool isIncrease = true;
    float originOrthoSize = 0;  // the size recorded when shrinking (the direct-play button's)

    void Awake() override;
    void Start() override;
    void ResizeCamOrthoSize();
    void ResizeCamOrthoSize(int screenWidth, int screenHeight);
};
