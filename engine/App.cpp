/*
 * Advances time, then takes input, behaviours, the scheduler, tweens and drawing through one frame
 * in a set order, with destroys and scene loads held back until drawing is done. Pausing stops
 * frames altogether, while covering lets them run at time scale zero; both feed a single pause
 * message. Quitting tells the behaviours and saves before it raises the flag that ends the frame
 * loops.
 */
#include "engine/App.h"

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Url.h"

namespace engine {

namespace {
App* g_Current = nullptr;
}

App::App() { g_Current = this; }
App::~App() {
    // A newer App may have taken the slot, so only the one still in it clears it.
    if (g_Current == this) g_Current = nullptr;
}
App* App::Current() { return g_Current; }

int64_t App::frame() const { return Time::frameCount; }

void App::Step() {
    if (m_Paused || m_QuitRequested) return;
    Time::Tick();
    Clock::Source().OnFrame(Time::unscaledDeltaTime);
    if (inputPhase) inputPhase();

    // Start comes before a behaviour's first fixed update as well as its first Update
    Scene::RunStarts();
    m_FixedAccumulator += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    // The small slack lets a step run when rounding leaves the sum a hair short. With a 0.02 s
    // step and 1/60 s frames, the first frame runs none and the second runs one, carrying about
    // 0.0133 s over.
    while (Time::fixedDeltaTime > 0 && m_FixedAccumulator + 1e-7 >= Time::fixedDeltaTime) {
        m_FixedAccumulator -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::deltaTime = Time::fixedDeltaTime;  // what FixedUpdate reads
        Scene::RunFixedUpdate();
        Scheduler::Instance().OnFixedStep();
    }
    // Without this, Update and the tweens would advance by the fixed step.
    Time::deltaTime = frameDelta;

    Scene::RunStarts();  // those made during the fixed steps
    Scene::RunUpdate();
    Scheduler::Instance().RunInvokes();
    Scheduler::Instance().RunRoutines();
    TweenManager::Instance().Update(Time::deltaTime, Time::unscaledDeltaTime);
    Scene::RunLateUpdate();
    Scheduler::Instance().RunEndOfFrame();

    if (renderPhase) renderPhase();

    // the scenes loaded now, as AllScenes lists them, without building the list every frame
    Scene* const loaded[2] = {SceneManager::Active(), SceneManager::PersistentIfLoaded()};
    for (Scene* s : loaded)
        if (s) s->FlushDestroys();
    SceneManager::ProcessPendingLoad();
    PlayerPrefs::FlushIfDue(Time::unscaledTimeAsDouble);
    if (endOfFrame) endOfFrame();
    DeviceTick();
}

void App::RunFrames(int64_t n) {
    for (int64_t i = 0; i < n && !m_QuitRequested; ++i) Step();
}

bool App::RunUntil(const std::function<bool()>& pred, int64_t maxFrames) {
    // A condition that already holds runs no frame. While paused the passes still count, so the
    // loop ends at maxFrames.
    for (int64_t i = 0; i < maxFrames && !pred() && !m_QuitRequested; ++i) Step();
    return pred();
}

void App::SetPaused(bool paused) {
    if (m_Paused == paused) return;
    m_Paused = paused;
    SendPauseIfChanged();
}

void App::SetCovered(bool covered) {
    if (m_Covered == covered) return;
    m_Covered = covered;
    if (covered) {
        // The early return above keeps a repeated cover from saving the zero as the scale to
        // restore.
        m_TimeScaleBeforeCover = Time::timeScale;
        Time::timeScale = 0;
    } else {
        Time::timeScale = m_TimeScaleBeforeCover;
    }
    Input::BlockKeys(covered);
    Audio::Backend().SetPaused(covered);
    SendPauseIfChanged();
}

// behaviours hear one pause and one resume, whether a focus loss, a cover or both made it
void App::SendPauseIfChanged() {
    bool pause = m_Paused || m_Covered;
    // Covered, then unfocused: the second change sends nothing, and the resume waits until both
    // are over.
    if (pause == m_PauseSent) return;
    m_PauseSent = pause;
    Scene::SendApplicationPause(pause);
    if (pause) PlayerPrefs::Save();
}

void App::Quit() {
    if (m_QuitSent) return;
    // Set before the handlers run, so a Quit() from inside one returns at once.
    m_QuitSent = true;
    Scene::SendApplicationQuit();
    PlayerPrefs::Save();
    m_QuitRequested = true;
}

void App::ResetEngine() {
    SceneManager::Shutdown();
    Scheduler::Instance().Reset();
    TweenManager::Instance().Reset();
    Time::Reset();
    Url::Reset();
}

}  // namespace engine
