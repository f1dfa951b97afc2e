/*
 * Averages the frame rate over short windows: each update adds a frame, and when the window has
 * lasted long enough the count is divided by the elapsed time, shown, and restarted.
 */
#include "editor/HUDFPS.h"

#include <cstdio>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UILabel.h"

namespace {
int64_t g_Start = 0;
}

float HUDFPS::Now() {
    // the device clock, not the tick: in the window this is what a frame really takes
    int64_t now = engine::Clock::UtcNowTicks();
    // Counting from the first call keeps the seconds small enough for a float to hold fractions.
    if (g_Start == 0 || now < g_Start) g_Start = now;
    return (float)((double)(now - g_Start) / (double)engine::Clock::kTicksPerSecond);
}

void HUDFPS::Start() {
    text = GetComponent<engine::UILabel>();
    if (!text) {
        engine::Log::Warning("UtilityFramesPerSecond needs a GUIText component!");
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
    m_fLastFrameTime = Now();
}

void HUDFPS::Update() {
    ++m_nFrame;
    float now = Now();
    if (now < m_fLastFrameTime + m_fPrecision) return;
    // 30 frames in 0.5 s read "60.00 FPS".
    m_fFPS = (float)m_nFrame / (now - m_fLastFrameTime);
    m_nFrame = 0;
    m_fLastFrameTime = now;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f FPS", m_fFPS);
    if (text) text->SetText(buf);
}
