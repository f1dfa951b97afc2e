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

#include "engine/Graphics.h"
#include "engine/Screen.h"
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
    explicit Target(bool cache) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::kCanvasWidth, Screen::kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl) {
            renderer = std::make_shared<sdl::SdlRenderer>(sdl);
            renderer->SetFrameCache(cache);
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
