#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {
class UILabel;
}

// A frames-per-second label for the makers: frames counted every frame, shown as
// "{0:F2} FPS" at most every m_fPrecision seconds of the device clock.
class HUDFPS : public engine::Behaviour {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    engine::UILabel* text = nullptr;
    int64_t m_nFrame = 0;
    float m_fLastFrameTime = 0;
    float m_fPrecision = 0.5f;
    float m_fFPS = 0;

    void Start() override;
    void Update() override;

private:
    static float Now();
};
