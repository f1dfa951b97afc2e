// Drawing one frame of a full 9 x 9 board (tiles and pieces) with 200 particles on the
// 640 x 1136 canvas, offscreen: through the SDL software renderer into a surface, and
// through the offscreen video driver's renderer (OpenGL over EGL where there is one).
// The particles drift and turn every frame, as a burst's do (so no frame is the one before);
// the board stands, or one column of it falls.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlRenderer.h"

using namespace engine;

namespace {

const char* const kColours[] = {"red", "yellow", "green", "blue", "purple", "orange"};
ParticleSystem* g_Fx = nullptr;
std::vector<Transform*> g_Column;  // the pieces of the middle column

void BuildBoard(Scene&) {
    g_Column.clear();
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->localPosition = {0, 0, -10};
    cam->orthographicSize = 5.817f;
    const float cell = 0.72f;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            Vector3 p{(x - 4) * cell, (4 - y) * cell, 0};
            auto* tile = GameObject::Create("Tile");
            tile->transform()->localPosition = p;
            tile->transform()->localScale = {cell / 1.28f, cell / 1.28f, 1};
            tile->AddComponent<SpriteRenderer>()->SetSprite(((x + y) & 1) ? "tile_dark" : "tile_light");
            auto* piece = GameObject::Create("Piece");
            piece->transform()->localPosition = p + Vector3{0, 0, -1};
            piece->transform()->localScale = {0.52f, 0.52f, 1};
            if (x == 4) g_Column.push_back(piece->transform());
            auto* sr = piece->AddComponent<SpriteRenderer>();
            sr->sortingOrder = 1;
            sr->SetSprite(std::string((x * 7 + y) % 5 == 0 ? "bomb_" : "item_") + kColours[(x * 3 + y * 5) % 6]);
        }
    auto* fx = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
    fx->main.playOnAwake = false;
    fx->main.startLifetime = 1000;
    fx->main.startSpeed = MinMaxFloat(0.02f, 0.1f);
    fx->main.startSize = MinMaxFloat(0.15f, 0.3f);
    fx->main.startRotation = MinMaxFloat(0, 360);
    fx->rotationOverLifetime.enabled = true;
    fx->rotationOverLifetime.angularVelocity = MinMaxFloat(-180, 180);
    fx->main.maxParticles = 200;
    fx->shape.radius = 3.2f;
    fx->emission.rateOverTime = 0;
    fx->emission.bursts.push_back({0, 200});
    fx->sortingOrder = 5;
    fx->SetSprite("fx_star");
    fx->Play();
    g_Fx = fx;
}

// the next frame's picture: particles on, and the middle column a little lower (back to the
// top once it has fallen a cell)
void Advance(bool fall, int frame) {
    g_Fx->Step(1 / 60.f);
    if (!fall) return;
    float dy = 0.72f * (float)(frame % 12) / 12.f;
    for (size_t i = 0; i < g_Column.size(); ++i) g_Column[i]->localPosition.y = (4 - (float)i) * 0.72f - dy;
}

struct Board {
    App app;
    Board() {
        App::ResetEngine();
        Resources::SetDataDir(QUILLABY_DATA_DIR);
        Screen::SetSize(640, 1136);
        Graphics::SetWindow(640, 1136, {0, 0, 640, 1136});
        SceneManager::Register("bench", BuildBoard);
        SceneManager::LoadSceneNow("bench");
        app.RunFrames(2);  // particles out, everything started
    }
    ~Board() {
        Graphics::SetRenderer(nullptr);
        App::ResetEngine();
    }
};

enum class Cache { Default, Off, Neither };  // Neither: no frame cache and no turned frames

void Measure(benchmark::State& state, SDL_Renderer* r, bool fall = false, Cache cache = Cache::Default) {
    Board board;
    auto renderer = std::make_shared<sdl::SdlRenderer>(r);
    if (cache != Cache::Default) renderer->SetFrameCache(false);
    if (cache == Cache::Neither) renderer->SetTurnedFrames(false);
    Graphics::SetRenderer(renderer);
    Graphics::RenderFrame();  // rasterise the atlas outside the timing
    SDL_RenderPresent(r);
    Uint32 px;
    SDL_Rect one{0, 0, 1, 1};
    int frame = 0;
    for (auto _ : state) {
        Advance(fall, ++frame);
        Graphics::RenderFrame();
        SDL_RenderFlush(r);
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);  // wait for the GPU, if any
        benchmark::DoNotOptimize(px);
    }
    state.counters["draw_calls"] = renderer->drawCallsLastFrame();
    state.counters["renderers"] = Graphics::renderersDrawnLastFrame();
    state.counters["cached"] = renderer->cachedCommandsLastFrame();
    state.counters["commands"] = renderer->commandsLastFrame();
    state.counters["turned_frames"] = renderer->turnedFrames();
    Graphics::SetRenderer(nullptr);
}

void Software(benchmark::State& state, bool fall, Cache cache) {
    TTF_Init();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    Measure(state, r, fall, cache);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

// the board at rest under moving particles
void BM_RenderBoardSoftware(benchmark::State& state) { Software(state, false, Cache::Default); }
BENCHMARK(BM_RenderBoardSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// one column falling: the frame differs from the one before from that column on
void BM_RenderBoardSoftwareFalling(benchmark::State& state) { Software(state, true, Cache::Default); }
BENCHMARK(BM_RenderBoardSoftwareFalling)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// for comparison: every frame drawn whole (no frame cache), and also every turned particle
// filled as turned triangles (as before either)
void BM_RenderBoardSoftwareUncached(benchmark::State& state) { Software(state, false, Cache::Off); }
BENCHMARK(BM_RenderBoardSoftwareUncached)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
void BM_RenderBoardSoftwarePlain(benchmark::State& state) { Software(state, false, Cache::Neither); }
BENCHMARK(BM_RenderBoardSoftwarePlain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RenderBoardOffscreenWindow(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 640, 1136, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        state.SkipWithError("no renderer for the offscreen window");
        if (w) SDL_DestroyWindow(w);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name);
    Measure(state, r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RenderBoardOffscreenWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
