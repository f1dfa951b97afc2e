// Destroying: one frame that destroys 300 of 3000 objects, and tearing a whole scene down at
// 1 k, 3 k and 10 k objects; each object runs 3 tweens and a routine, as board pieces do.
#include <benchmark/benchmark.h>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

class Piece : public Behaviour {
public:
    // The routine begins with Start, so a piece has none until the first App::Step.
    void Start() override { StartCoroutine(Co_Idle()); }
    Routine Co_Idle() {
        // Never ends by itself, so each piece still has a waiting routine when it is destroyed.
        for (;;) co_await WaitForSeconds{0.5f};
    }
};

std::vector<GameObject*> Build(int n) {
    // Drops what the last iteration left behind, so each build begins with the same engine state.
    App::ResetEngine();
    // Three tweens for each object and 64 to spare: 9064 for n = 3000.
    Tweens::SetCapacity(3 * n + 64, 1000);
    SceneManager::Register("bench", [](Scene&) {});
    SceneManager::LoadSceneNow("bench");
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("piece");
        g->AddComponent<Piece>();
        Transform* t = g->transform();
        // Endless loops keep the three tweens running until their object goes.
        t->DOLocalMove({1, 2, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        t->DOScale(1.2f, 0.7f).SetLoops(-1, LoopType::Yoyo);
        t->DOLocalRotate(-360, 0.5f, RotateMode::FastBeyond360).SetLoops(-1);
        out.push_back(g);
    }
    return out;
}

void BM_Destroy300Of3000(benchmark::State& state) {
    App app;
    for (auto _ : state) {
        state.PauseTiming();
        auto objects = Build(3000);
        app.Step();  // started, routines waiting
        // Every tenth object from 0 to 2990, which makes 300. These calls are made with the clock
        // stopped; the flush below is what gets timed.
        for (size_t i = 0; i < objects.size(); i += 10) GameObject::Destroy(objects[i]);
        state.ResumeTiming();
        for (Scene* s : SceneManager::AllScenes()) s->FlushDestroys();
    }
    App::ResetEngine();
}
BENCHMARK(BM_Destroy300Of3000)->Unit(benchmark::kMicrosecond);

void BM_Teardown(benchmark::State& state) {
    App app;
    const int n = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        Build(n);
        app.Step();
        state.ResumeTiming();
        SceneManager::Shutdown();
    }
    // The rate is objects per second and the inversion makes it seconds per object: 3000 objects
    // in 0.6 ms give 200 ns.
    state.counters["ns_per_object"] =
        benchmark::Counter((double)state.iterations() * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    App::ResetEngine();
}
BENCHMARK(BM_Teardown)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
