// Every frame paints the whole window. The game is drawn as the window draws it (the SDL
// renderer, every tick, into one target that is never cleared from outside), with the
// target wiped to transparent before each frame: a pixel that no camera or clear painted
// stays transparent, and whatever moved across an unpainted area would stay as a trail.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Graphics.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "tests/sdl/PointerMoves.h"
#include "tests/ui/StageHudFixture.h"
#include "tools/sim/SimRunner.h"

using namespace engine;

namespace {

// the window's drawing path into a target that only the game paints
struct WindowTarget {
    void Attach(App& app) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::kCanvasWidth, Screen::kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(sdlRenderer);
        Screen::SetSize(surface->w, surface->h);
        Graphics::SetWindow(surface->w, surface->h, {0, 0, surface->w, surface->h});
        renderer = std::make_shared<sdl::SdlRenderer>(sdlRenderer);
        Graphics::SetRenderer(renderer);
        Graphics::Attach(app);
    }
    void Detach(App& app) {
        app.renderPhase = nullptr;
        Graphics::SetRenderer(nullptr);
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (surface) SDL_FreeSurface(surface);
        sdlRenderer = nullptr;
        surface = nullptr;
    }
    Uint32 Pixel(int x, int y) const { return ((const Uint32*)((const Uint8*)surface->pixels + y * surface->pitch))[x]; }
    // frames, each drawn onto a wiped target; fails on a frame that left a pixel unpainted
    // or showed more than a sliver of the bare clear colour (no art behind)
    template <class StepFn>
    void Frames(int n, const std::string& what, StepFn step) {
        const int sliver = surface->w * surface->h / 200;
        for (int i = 0; i < n; ++i) {
            SDL_FillRect(surface, nullptr, 0);
            step();
            SDL_RenderFlush(sdlRenderer);
            int holes = 0, bare = 0;
            for (int y = 0; y < surface->h; ++y)
                for (int x = 0; x < surface->w; ++x) {
                    Uint32 p = Pixel(x, y);
                    holes += (p >> 24) < 0xf0;  // blending rounds a painted pixel's alpha to 254 at times
                    bare += p == 0xff000000u;
                }
            EXPECT_EQ(holes, 0) << what << ", frame " << i;
            EXPECT_LT(bare, sliver) << what << ", frame " << i << ": the bare clear colour shows";
            if (holes || bare >= sliver) {
                if (const char* dump = std::getenv("QUILLABY_DUMP")) SDL_SaveBMP(surface, dump);
                return;  // one report per state
            }
        }
    }
    // the pixels of a rectangle (canvas pixels, top left origin)
    std::vector<Uint32> Region(int x0, int y0, int w, int h) const {
        std::vector<Uint32> out;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) out.push_back(Pixel(x, y));
        return out;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::shared_ptr<sdl::SdlRenderer> renderer;
};

class WholeFrameTest : public PointerMoves<StageHudFixture> {
protected:
    void SetUp() override {
        PointerMoves::SetUp();
        target.Attach(app);
    }
    void TearDown() override {
        target.Detach(app);
        PointerMoves::TearDown();
    }
    void Frames(int n, const std::string& what) {
        target.Frames(n, what, [&] { Step(); });
    }
    std::vector<Uint32> Region(int x0, int y0, int w, int h) const { return target.Region(x0, y0, w, h); }
    WindowTarget target;
};

class WholeFrameBootTest : public GameTest {
protected:
    void TearDown() override {
        target.Detach(app);
        GameTest::TearDown();
    }
    WindowTarget target;
};

// the title with its loading bar, from the scene's first frame, and a first launch's way
// into stage 1
TEST_F(WholeFrameBootTest, TheTitleAndTheFirstStagePaintEveryPixel) {
    LoadGame();
    target.Attach(app);
    target.Frames(30, "title", [&] { Step(); });
    target.Frames(40, "first stage", [&] { Step(); });
}

TEST_F(WholeFrameTest, EveryScreenAndPopupPaintsEveryPixelEveryFrame) {
    Frames(10, "world map");
    StartStage(1);
    Frames(15, "goal popup");
    Play();
    Frames(10, "stage, before the first move");
    // the band between the HUD and the board and the side margins, where pieces fly to
    // their goal icons, lines blast and combo words spill over
    const int w = target.surface->w, bandY = 262, bandH = 60;
    auto band = Region(0, bandY, w, bandH);
    auto left = Region(0, 380, 24, 600), right = Region(w - 24, 380, 24, 600);
    // moves drawn as the window draws them, each frame over the one before
    for (int i = 0; i < 3; ++i) {
        Move();
        Step(40);
    }
    ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 1200));
    Step(120);  // flights home, combo words gone
    EXPECT_TRUE(Region(0, bandY, w, bandH) == band) << "the band above the board kept a trail";
    EXPECT_TRUE(Region(0, 380, 24, 600) == left) << "the left margin kept a trail";
    EXPECT_TRUE(Region(w - 24, 380, 24, 600) == right) << "the right margin kept a trail";
    Move();
    Frames(40, "stage, pieces falling and flying");

    // every popup built so far, over the stage
    for (int slot = 0; slot < (int)pm->popup_list.size(); ++slot) {
        if (!pm->popup_list[(size_t)slot] || slot == 16) continue;  // 16 hands over at once
        pm->popup_index = slot;  // how slot 0 is asked for
        pm->Popup_Push(slot);
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(slot); }, 60)) << "popup " << slot;
        Frames(8, ("popup " + std::to_string(slot)).c_str());
        while (pm->IsOpen()) pm->Popup_Pop();
        Step(2);
    }
}

// A nine-sliced frame at the scales a popup passes through while it opens: its parts meet
// with no pixel of the background showing between them.
TEST(SlicedSpriteTest, NoSeamBetweenTheNinePartsAtAnyScale) {
    App app;
    App::ResetEngine();
    Screen::Reset();
    Resources::SetDataDir(QUILLABY_DATA_DIR);
    SceneManager::Register("seams", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadSceneNow("seams"));
    auto* root = UIRoot::Create();
    UISprite* frame = UITools::AddSprite(root->transform(), "ui_panel", 1, 300, 220);
    frame->type = UISpriteType::Sliced;
    WindowTarget target;
    target.Attach(app);
    int seams = 0;
    for (float scale = 0.5f; scale <= 1.0f; scale += 0.0173f) {
        frame->transform()->localScale = {scale, scale, 1};
        frame->transform()->localPosition = {0.37f, -0.41f, 0};
        app.Step();
        SDL_RenderFlush(target.sdlRenderer);
        const int cx = target.surface->w / 2, cy = target.surface->h / 2;
        const int hw = (int)(150 * scale) - 4, hh = (int)(110 * scale) - 4;
        for (int x = cx - hw; x <= cx + hw; ++x) seams += target.Pixel(x, cy) == 0xff000000u;
        for (int y = cy - hh; y <= cy + hh; ++y) seams += target.Pixel(cx, y) == 0xff000000u;
        EXPECT_EQ(seams, 0) << "at scale " << scale;
        if (seams) break;
    }
    target.Detach(app);
    App::ResetEngine();
}

}  // namespace
