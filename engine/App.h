#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Runs frames in the fixed order (docs/ARCHITECTURE.md):
//   input -> fixed updates due -> Start/Update -> delayed calls -> routines -> tweens ->
//   LateUpdate -> end-of-frame routines -> render -> destroys and scene loads -> store flush.
// The window front end and the headless runner both drive it one Step() per tick.
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    // one tick of 1/60 s; does nothing while paused
    void Step();
    void RunFrames(int64_t n);
    // steps until pred() is true or maxFrames ran; returns pred()
    bool RunUntil(const std::function<bool()>& pred, int64_t maxFrames);

    // focus loss / minimise: OnApplicationPause(true); frames stop until resumed
    void SetPaused(bool paused);
    bool paused() const { return m_Paused; }

    // A full-screen activity of the device over the game (an ad, a consent dialog): the
    // game's behaviours get OnApplicationPause(true) and, when it goes, (false), as for a
    // focus loss; but frames keep running, because the activity is drawn by the platform
    // layer above everything and counts down on unscaled time. Meanwhile game time stands
    // still (time scale 0), keys reach nobody and the sound is held. A focus loss while
    // covered sends no second pause.
    void SetCovered(bool covered);
    bool covered() const { return m_Covered; }

    // Application.Quit: OnApplicationQuit, store flushed; the front end stops on quitRequested()
    void Quit();
    bool quitRequested() const { return m_QuitRequested; }

    // front-end hooks
    std::function<void()> inputPhase;   // deliver pointer and key events
    std::function<void()> renderPhase;  // draw the active scene
    std::function<void()> endOfFrame;   // after destroys and loads (screenshots)
    // the device's own services (reminders coming due): after every frame and, while
    // paused, whenever the front end wakes (DeviceTick), as a phone's run in the background
    std::function<void()> devicePhase;
    void DeviceTick() {
        if (devicePhase) devicePhase();
    }

    int64_t frame() const;

    // Everything global back to a clean state: scenes, routines, tweens, time.
    static void ResetEngine();

private:
    void SendPauseIfChanged();

    bool m_Paused = false;
    bool m_Covered = false;
    bool m_PauseSent = false;
    float m_TimeScaleBeforeCover = 1;
    bool m_QuitRequested = false;
    bool m_QuitSent = false;
    double m_FixedAccumulator = 0;
};

}  // namespace engine
