// One frame's tween pass with the room the game reserves filled: 3000 running tweens,
// and 1000 running sequences of three parts each.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

void LoadEmptyScene() {
    App::ResetEngine();
    SceneManager::Register("bench", [](Scene&) {});
    SceneManager::LoadSceneNow("bench");
}

// what the tween pass costs once a frame: the clock ticks, every tween moves
void AdvanceOneFrame() {
    Time::Tick();
    TweenManager::Instance().Update(Time::deltaTime, Time::unscaledDeltaTime);
}

void BM_3000Tweens(benchmark::State& state) {
    LoadEmptyScene();
    for (int i = 0; i < 3000; ++i) {
        Transform* t = GameObject::Create("piece")->transform();
        // a mix of what the board runs: moves, scales, turns; endless so they keep running
        switch (i % 3) {
            case 0: t->DOLocalMove({1, 2, 0}, 0.5f).SetEase(Ease::OutQuart).SetLoops(-1, LoopType::Yoyo); break;
            case 1: t->DOScale(1.3f, 0.7f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo); break;
            case 2: t->DOLocalRotate(-360, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1); break;
        }
    }
    AdvanceOneFrame();  // past the frame they were made in
    for (auto _ : state) AdvanceOneFrame();
    state.counters["tweens"] = (double)TweenManager::Instance().ActiveCount();
    App::ResetEngine();
}
BENCHMARK(BM_3000Tweens)->Unit(benchmark::kMicrosecond);

void BM_1000Sequences(benchmark::State& state) {
    LoadEmptyScene();
    for (int i = 0; i < 1000; ++i) {
        Transform* t = GameObject::Create("flight")->transform();
        Sequence s = Tweens::Sequence();
        s.Append(t->DOScale(2, 0.5f).SetEase(Ease::OutCubic))
            .Append(t->DOScale(1, 0.5f).SetEase(Ease::InCubic))
            .Insert(0, t->DOLocalMove({3, 1, 0}, 1).SetEase(Ease::Linear))
            .InsertCallback(0.5f, [] {})
            .SetLoops(-1);
    }
    AdvanceOneFrame();
    for (auto _ : state) AdvanceOneFrame();
    state.counters["tweens"] = (double)TweenManager::Instance().ActiveCount();
    App::ResetEngine();
}
BENCHMARK(BM_1000Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
