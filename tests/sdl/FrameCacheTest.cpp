// The software renderer's frame cache: every frame of a stage drawn twice, once by a renderer
// that starts from its cached image of the frame's unchanged opening and once by one that
// draws the whole frame, and the two pictures compared. Pieces bursting and falling, blockers
// breaking, the camera's board and a popup over it must look the same either way: a stale
// cached image shows up as pixels that differ.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "match/board/Board.h"
#include "tests/sdl/PointerMoves.h"
#include "tests/ui/StageHudFixture.h"

using namespace engine;

namespace {

struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::shared_ptr<sdl::SdlRenderer> renderer;
    explicit Target(bool cache, bool turned = true) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::kCanvasWidth, Screen::kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl) {
            renderer = std::make_shared<sdl::SdlRenderer>(sdl);
            renderer->SetFrameCache(cache);
            renderer->SetTurnedFrames(turned);
        }
    }
    ~Target() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    void Draw() {
        Graphics::SetRenderer(renderer);
        Graphics::RenderFrame();
        SDL_RenderFlush(sdl);
    }
    const Uint32& Pixel(int x, int y) const { return ((const Uint32*)((const Uint8*)surface->pixels + y * surface->pitch))[x]; }
};

int Channel(Uint32 p, int shift) { return (int)((p >> shift) & 0xff); }

class FrameCacheTest : public PointerMoves<StageHudFixture> {
protected:
    void SetUp() override {
        PointerMoves::SetUp();
        Screen::SetSize(Screen::kCanvasWidth, Screen::kCanvasHeight);
        Graphics::SetWindow(Screen::kCanvasWidth, Screen::kCanvasHeight, {0, 0, Screen::kCanvasWidth, Screen::kCanvasHeight});
        cached = std::make_unique<Target>(true);
        whole = std::make_unique<Target>(false);
        ASSERT_TRUE(cached->renderer && whole->renderer);
        ASSERT_TRUE(cached->renderer->frameCache());
        app.renderPhase = [this] { DrawBoth(); };
    }
    void TearDown() override {
        app.renderPhase = nullptr;
        Graphics::SetRenderer(nullptr);
        cached.reset();
        whole.reset();
        PointerMoves::TearDown();
    }
    // each frame through both renderers; the first frame that differs is reported (and kept
    // as two BMPs with QUILLABY_DUMP set)
    void DrawBoth() {
        cached->Draw();
        whole->Draw();
        ++frames;
        int commands = cached->renderer->commandsLastFrame();
        if (commands > 0 && cached->renderer->cachedCommandsLastFrame() * 2 >= commands) ++mostlyCached;
        if (failed) return;
        int off = 0, worst = 0;
        for (int y = 0; y < cached->surface->h; ++y) {
            if (std::memcmp(&cached->Pixel(0, y), &whole->Pixel(0, y), (size_t)cached->surface->w * 4) == 0) continue;
            for (int x = 0; x < cached->surface->w; ++x) {
                Uint32 a = cached->Pixel(x, y), b = whole->Pixel(x, y);
                if (a == b) continue;
                int d = 0;
                for (int s : {0, 8, 16}) d = std::max(d, std::abs(Channel(a, s) - Channel(b, s)));
                worst = std::max(worst, d);
                off += d > 2;
            }
        }
        if (off > 0) {
            failed = true;
            ADD_FAILURE() << what << ", frame " << frames << ": " << off << " pixels differ (by up to " << worst << ")";
            if (const char* dump = std::getenv("QUILLABY_DUMP")) {
                SDL_SaveBMP(cached->surface, (std::string(dump) + "-cached.bmp").c_str());
                SDL_SaveBMP(whole->surface, (std::string(dump) + "-whole.bmp").c_str());
            }
        }
    }
    // a move, and the board settled again
    void MoveAndSettle() {
        Move();
        ASSERT_TRUE(StepUntil([&] {
            auto st = mm->m_MatchState;
            return Waiting() || st == MatchState::BonusTime || st == MatchState::GameClear || st == MatchState::GameFail;
        }, 1200));
    }
    // how many board pixels differ between two pictures of the cached renderer
    static int Changed(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }
    std::vector<Uint32> BoardPixels() const {
        std::vector<Uint32> out;
        for (int y = 400; y < 900; ++y)
            for (int x = 40; x < 600; ++x) out.push_back(cached->Pixel(x, y));
        return out;
    }
    int Blocks() const {
        int n = 0;
        for (Board* b : mm->m_ListBoard)
            for (auto& p : b->m_ListPanel) n += p && p->m_PanelType == PanelType::Bread_Block;
        return n;
    }

    std::unique_ptr<Target> cached, whole;
    std::string what = "start";
    int frames = 0, mostlyCached = 0;
    bool failed = false;
};

}  // namespace

TEST_F(FrameCacheTest, ABoardDrawnFromTheCacheLooksAsOneDrawnWhole) {
    what = "goal popup";
    StartStage(19);
    Play();
    what = "board at rest";
    Step(30);
    // at rest nearly all of the frame comes from the image
    EXPECT_GT(cached->renderer->cachedCommandsLastFrame(), cached->renderer->commandsLastFrame() / 2);
    auto before = BoardPixels();
    int blocks = Blocks();
    ASSERT_GT(blocks, 0);
    for (int i = 0; i < 4 && !failed; ++i) {
        what = "move " + std::to_string(i + 1) + " (bursts, falls, blockers)";
        MoveAndSettle();
        if (mm->m_MatchState != MatchState::Playing) break;
    }
    what = "after the moves";
    Step(60);
    // the picture followed the board: pieces moved, and what broke is gone from it
    EXPECT_GT(Changed(before, BoardPixels()), 20000);
    EXPECT_LT(Blocks(), blocks) << "no blocker broke in these moves";
    // a popup opening over the board, and the board again once it has gone
    what = "popup over the board";
    pm->Popup_Push(6);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(6); }, 60));
    Step(20);
    what = "popup closing";
    while (pm->IsOpen()) pm->Popup_Pop();
    Step(40);
    EXPECT_GT(mostlyCached, frames / 3) << "the cache served few frames";
    EXPECT_FALSE(failed);
}

// Small turned sprites drawn as copies of frames turned once look as they do drawn turned
// pixel by pixel: each sprite covers the same pixels, give or take its edge.
TEST(TurnedFrameTest, TurnedSpritesLookAsTheyDoFilledTurned) {
    App app;
    App::ResetEngine();
    Resources::SetDataDir(QUILLABY_DATA_DIR);
    Screen::SetSize(Screen::kCanvasWidth, Screen::kCanvasHeight);
    Graphics::SetWindow(Screen::kCanvasWidth, Screen::kCanvasHeight, {0, 0, Screen::kCanvasWidth, Screen::kCanvasHeight});
    const int kCols = 8, kRows = 12;
    SceneManager::Register("turned", [](Scene&) {
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform()->localPosition = {0, 0, -10};
        cam->orthographicSize = 5.68f;  // 100 pixels a unit
        cam->backgroundColor = Color{0, 0, 0, 1};
        const char* sprites[] = {"item_red", "fx_star", "item_blue", "fx_spark"};
        for (int i = 0; i < kCols * kRows; ++i) {
            auto* go = GameObject::Create("Turned");
            go->transform()->localPosition = {-2.8f + 0.8f * (float)(i % kCols), 5.0f - 0.85f * (float)(i / kCols), 0};
            go->transform()->localRotationZ = 3.7f * (float)i;  // every angle, off the steps
            float size = 0.35f + 0.003f * (float)i;  // 22 to 58 pixels
            go->transform()->localScale = {size, size * (i % 3 == 0 ? 0.8f : 1.f), 1};
            go->AddComponent<SpriteRenderer>()->SetSprite(sprites[i % 4]);
        }
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("turned"));
    app.RunFrames(1);
    Target copied(false, true), filled(false, false);
    ASSERT_TRUE(copied.renderer && filled.renderer);
    copied.Draw();
    filled.Draw();
    EXPECT_GT(copied.renderer->turnedFrames(), kCols * kRows / 2) << "few sprites were drawn from turned frames";
    if (const char* dump = std::getenv("QUILLABY_DUMP")) {
        SDL_SaveBMP(copied.surface, (std::string(dump) + "-copied.bmp").c_str());
        SDL_SaveBMP(filled.surface, (std::string(dump) + "-filled.bmp").c_str());
    }
    auto lit = [](Uint32 p) { return Channel(p, 0) + Channel(p, 8) + Channel(p, 16) > 120; };
    for (int i = 0; i < kCols * kRows; ++i) {
        // each sprite's cell: 80 x 85 pixels around its centre
        int cx = 320 + (int)std::lround((-2.8f + 0.8f * (float)(i % kCols)) * 100), cy = 568 - (int)std::lround((5.0f - 0.85f * (float)(i / kCols)) * 100);
        int a = 0, b = 0, both = 0;
        for (int y = cy - 40; y < cy + 40; ++y)
            for (int x = cx - 38; x < cx + 38; ++x) {
                bool p = lit(copied.Pixel(x, y)), q = lit(filled.Pixel(x, y));
                a += p, b += q, both += p && q;
            }
        ASSERT_GT(b, 60) << "sprite " << i << " is not drawn";
        // the same shape: at most an edge's worth of pixels on one side only
        EXPECT_NEAR(a, b, b / 10 + 8) << "sprite " << i;
        EXPECT_GE(both, b * 3 / 4) << "sprite " << i;
    }
    Graphics::SetRenderer(nullptr);
    App::ResetEngine();
}
