// One frame's routine pass with 1000 routines due, and a whole frame of a busy scene.
#include <benchmark/benchmark.h>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

class Ticker : public Behaviour {
public:
    // Counting gives each resumed routine a little work that can be seen from outside.
    int frames = 0;
    int updates = 0;
    void Update() override { ++updates; }
    Routine Co_EveryFrame() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
    Routine Co_Timed() {
        for (;;) {
            ++frames;
            // A wait of zero seconds is due again at the next pass, so this resumes as often as
            // Co_EveryFrame but by way of the timed wait.
            co_await WaitForSeconds{0};
        }
    }
};

// Resets the engine first, so call it before starting anything else. The pointers are good only
// until the next reset.
std::vector<Ticker*> MakeTickers(int n) {
    App::ResetEngine();
    SceneManager::Register("bench", [](Scene&) {});
    SceneManager::LoadSceneNow("bench");
    std::vector<Ticker*> out;
    for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("ticker")->AddComponent<Ticker>());
    return out;
}

void ResumeOneFrame() {
    // The clock moves before the routines run, so that waits are judged against the new frame's
    // time. Updates and tweens are left out of this pass.
    Time::Tick();
    Scheduler::Instance().RunRoutines();
}

void BM_1000RoutinesNextFrame(benchmark::State& state) {
    for (Ticker* t : MakeTickers(1000)) t->StartCoroutine(t->Co_EveryFrame());
    // One pass outside the timing takes the routines beyond their first frame.
    ResumeOneFrame();
    for (auto _ : state) ResumeOneFrame();
    // Read before the reset below, which would clear the routines being counted.
    state.counters["routines"] = (double)Scheduler::Instance().RoutineCount();
    App::ResetEngine();
}
BENCHMARK(BM_1000RoutinesNextFrame)->Unit(benchmark::kMicrosecond);

void BM_1000RoutinesWaitForSeconds(benchmark::State& state) {
    for (Ticker* t : MakeTickers(1000)) t->StartCoroutine(t->Co_Timed());
    ResumeOneFrame();
    for (auto _ : state) ResumeOneFrame();
    App::ResetEngine();
}
BENCHMARK(BM_1000RoutinesWaitForSeconds)->Unit(benchmark::kMicrosecond);

// a whole App::Step: 1000 behaviours updating, 1000 routines and 3000 tweens running
void BM_FrameWithEverything(benchmark::State& state) {
    auto tickers = MakeTickers(1000);
    for (Ticker* t : tickers) {
        t->StartCoroutine(t->Co_EveryFrame());
        // The three tweens share one transform and end at 1.2, 1.3 and 1.4.
        for (int k = 0; k < 3; ++k) t->transform()->DOScale(1.2f + 0.1f * (float)k, 0.6f).SetLoops(-1, LoopType::Yoyo);
    }
    App app;
    // The first step also starts the new behaviours, so it is kept out of the timing.
    app.Step();
    for (auto _ : state) app.Step();
    App::ResetEngine();
}
BENCHMARK(BM_FrameWithEverything)->Unit(benchmark::kMicrosecond);

}  // namespace
