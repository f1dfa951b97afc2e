/*
 * Keeps the game clocks in statics that Tick moves on by one fixed step and Reset puts back to
 * their start.
 */
#include "engine/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::time = 0;
float Time::unscaledTime = 0;
float Time::realtimeSinceStartup = 0;
float Time::fixedDeltaTime = 0.02f;
float Time::fixedTime = 0;
float Time::timeScale = 1;
int64_t Time::frameCount = 0;
double Time::timeAsDouble = 0;
double Time::unscaledTimeAsDouble = 0;

namespace {
// exact tick count so long runs do not drift
int64_t g_Ticks = 0;
double g_Scaled = 0;
}  // namespace

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = 0;
    g_Ticks = 0;
    g_Scaled = 0;
    timeAsDouble = unscaledTimeAsDouble = 0;
}

void Time::Tick() {
    ++g_Ticks;
    ++frameCount;
    unscaledDeltaTime = kFrameStep;
    // A negative scale counts as 0, so scaled time does not run backwards; at 0.5 a frame adds
    // 1/120 s.
    deltaTime = kFrameStep * (timeScale < 0 ? 0 : timeScale);
    g_Scaled += deltaTime;
    time = (float)g_Scaled;
    // Divided from the count, not summed: tick 90 gives 1.5.
    unscaledTime = (float)((double)g_Ticks / 60.0);
    realtimeSinceStartup = unscaledTime;
    timeAsDouble = g_Scaled;
    unscaledTimeAsDouble = (double)g_Ticks / 60.0;
}

}  // namespace engine
