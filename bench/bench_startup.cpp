// Start-up cost: loading the game scene and running its start-up routine until the title
// screen hands over (the boot scenes' deliberate 2.9 s of waiting is not counted).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameManager.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/GameScenes.h"

static void BM_GameSceneToInteractiveTitle(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
    for (auto _ : state) {
        engine::App::ResetEngine();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
        engine::Random::InitState(1);
        GameScenes::RegisterAll();
        engine::App app;
        engine::SceneManager::LoadSceneNow(GameScenes::kGame);
        app.RunUntil([] { return GameManager::Instance && GameManager::Instance->startupDone(); }, 1000);
    }
    engine::App::ResetEngine();
}
BENCHMARK(BM_GameSceneToInteractiveTitle)->Unit(benchmark::kMillisecond);
