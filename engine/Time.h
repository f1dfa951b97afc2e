#pragma once
#include <cstdint>

namespace engine {

// Game time. One frame is one fixed tick of 1/60 s, in the window and headless alike.
class Time {
public:
    static constexpr float kFrameStep = 1.f / 60.f;

    static float deltaTime;            // kFrameStep * timeScale
    static float unscaledDeltaTime;    // kFrameStep
    static float time;                 // scaled game time since start
    static float unscaledTime;
    static float realtimeSinceStartup; // unscaled ticks, never wall clock
    static float fixedDeltaTime;       // step of FixedUpdate (scaled)
    static float fixedTime;
    static float timeScale;
    static int64_t frameCount;
    // the same clocks in double precision, for waits and tweens over long runs
    static double timeAsDouble;
    static double unscaledTimeAsDouble;

    static void Reset();
    // advances by one tick (called by the App at the start of each frame)
    static void Tick();
};

}  // namespace engine
