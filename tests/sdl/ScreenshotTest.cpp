/*
 * Renders scenes without a visible window into PNG files, then loads them back and checks size,
 * colours and log output. Other tests press a demo piece through scripted input and run the real
 * window loop for a fixed number of frames. The engine keeps its state in statics, so the fixture
 * resets them before and after each test. A test loads its scene first, then steps or draws the
 * shared App, and only then looks at the result.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <unistd.h>

#include "app/DemoScene.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NullAudioBackend.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/ScriptedInput.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlWindow.h"

using namespace engine;

namespace {

// The app member is built before SetUp runs, so ResetEngine is called while the App already
// exists.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::ResetEngine();
        Input::Reset();
        Screen::Reset();
        Resources::SetDataDir(QUILLABY_DATA_DIR);
        dir = std::filesystem::temp_directory_path() / ("quillaby-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        App::ResetEngine();
        Input::Reset();
        Screen::Reset();
        Graphics::SetRenderer(nullptr);
        // Lets go of the audio backend a test may have installed, so its play counts don't carry
        // over to the next test.
        Audio::SetBackend(nullptr);
        // One test points the data folder into dir, which is deleted next, so the real folder has
        // to be put back.
        Resources::SetDataDir(QUILLABY_DATA_DIR);
        std::filesystem::remove_all(dir);
    }
    void LoadDemo() {
        app::RegisterDemoScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow(app::kDemoScene));
    }
    // colour of a pixel of a loaded PNG
    static SDL_Color At(SDL_Surface* s, int x, int y) {
        // Steps down by pitch in bytes and then across in whole pixels, so the surface must have
        // 32 bits a pixel. The alpha of the returned colour is not set.
        Uint32 px = ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x];
        SDL_Color c;
        SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
        return c;
    }
    std::filesystem::path dir;
    App app;
};

TEST_F(ScreenshotTest, TheDemoRendersHeadlessToAFullPng) {
    LoadDemo();
    std::string png = (dir / "demo.png").string();
    ASSERT_TRUE(sdl::RenderScreenshot(app, 10, png));
    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 1136);
    std::set<Uint32> colours;
    // Looks at every third pixel both ways, 214 x 379 samples. The mask drops the alpha byte, so
    // colours that differ only in alpha count as one.
    for (int y = 0; y < s->h; y += 3)
        for (int x = 0; x < s->w; x += 3) colours.insert(((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] & 0xFFFFFF);
    EXPECT_GT(colours.size(), 500u);  // art and text, not a flat fill
    // the background is the board camera's lavender; the first piece is the red heart
    SDL_Color bg = At(s, 4, 4);
    EXPECT_GT(bg.r, 230);
    EXPECT_GT(bg.b, 240);
    SDL_Color heart = At(s, 107, 148);
    EXPECT_GT(heart.r, 180);
    EXPECT_LT(heart.g, 120);
    // the language card holds dark text
    int dark = 0;
    for (int y = 570; y < 960; ++y)
        for (int x = 60; x < 420; ++x) {
            SDL_Color c = At(s, x, y);
            if (c.r < 110 && c.g < 90) ++dark;
        }
    EXPECT_GT(dark, 3000);
    SDL_FreeSurface(s);
    // at half size the picture is half as big
    ASSERT_TRUE(sdl::RenderScreenshot(app, 1, png, 0.5f));
    // The second render wrote to the same path, so this loads the small picture: 640 x 1136 at 0.5
    // is 320 x 568.
    raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->w, 320);
    EXPECT_EQ(raw->h, 568);
    SDL_FreeSurface(raw);
}

TEST_F(ScreenshotTest, ADemoPiecePopsAndSoundsWhenPressed) {
    auto audio = std::make_shared<NullAudioBackend>();
    Audio::SetBackend(audio);
    Input::Attach(app);
    LoadDemo();
    app.Step();
    GameObject* piece = nullptr;
    // Takes the first piece found; the checks hold for whichever one it is.
    for (auto* p : GameObject::FindObjectsOfType<app::DemoPiece>()) {
        piece = p->gameObject;
        break;
    }
    ASSERT_NE(piece, nullptr);
    // Scale is compared with the piece's own resting value, so the test doesn't depend on how
    // large the scene makes it.
    float base = piece->transform()->localScale.x;
    ScriptedInput::Press(ScriptedInput::ScreenPointOf(piece));
    app.RunFrames(5);
    EXPECT_GT(piece->transform()->localScale.x, base * 1.1f);
    EXPECT_EQ(audio->playCount("combo1"), 1);
    ScriptedInput::Release(ScriptedInput::ScreenPointOf(piece));
    // Forty frames give the pop time to shrink back and the particles time to die before both are
    // checked.
    app.RunFrames(40);
    EXPECT_NEAR(piece->transform()->localScale.x, base, 1e-4);
    EXPECT_EQ(piece->GetComponent<app::DemoPiece>()->presses, 1);
    auto* fx = GameObject::FindObjectOfType<ParticleSystem>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->particleCount(), 0);  // the sparkle has faded by now
}

TEST_F(ScreenshotTest, BrokenAndMissingArtIsSkippedWithOneLineEach) {
    std::filesystem::create_directories(dir / "data/Sprites");
    // Four cases share one scene: a file that is no image, one cut off in the middle, one that
    // doesn't exist and one good sprite to show that the others don't disturb it.
    std::ofstream(dir / "data/Sprites/notsvg.svg") << "this is not an image";
    std::ofstream(dir / "data/Sprites/truncated.svg") << "<svg width=\"64\" height=\"64\"><path d=\"M 0 0 L 64";
    std::filesystem::copy_file(std::filesystem::path(QUILLABY_DATA_DIR) / "Sprites/item_red.svg", dir / "data/Sprites/item_red.svg");
    Resources::SetDataDir((dir / "data").string());
    // Sprites cached from the real data folder would hide the broken files. The same call at the
    // end keeps sprites from the temporary folder out of later tests.
    SpriteAtlas::Clear();
    SceneManager::Register("broken", [](Scene&) {
        auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
        cam->transform()->localPosition = {0, 0, -10};
        // The sprites end up at x = -2, -0.5, 1 and 2.5.
        float x = -2;
        for (const char* name : {"notsvg", "truncated", "missing", "item_red"}) {
            auto* g = GameObject::Create(name);
            g->transform()->localPosition = {x, 0, 0};
            g->AddComponent<SpriteRenderer>()->SetSprite(name);
            x += 1.5f;
        }
    });
    // Capture starts before the scene loads, so messages from loading and from drawing are both
    // counted.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("broken"));
    std::string png = (dir / "broken.png").string();
    ASSERT_TRUE(sdl::RenderScreenshot(app, 3, png));
    ASSERT_TRUE(sdl::RenderScreenshot(app, 3, png));  // drawn again: nothing new to say
    EXPECT_EQ(log.Count("'notsvg'"), 1u);
    EXPECT_EQ(log.Count("'missing'"), 1u);
    // At most one, since an SVG reader may accept the cut-off file and draw what it has.
    EXPECT_LE(log.Count("'truncated'"), 1u);
    EXPECT_EQ(log.Count("'item_red'"), 0u);
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
    SpriteAtlas::Clear();
}

}  // namespace

namespace {

TEST_F(ScreenshotTest, TheWindowRunsTicksAndQuits) {
    // ctest runs this on SDL's offscreen video driver and dummy audio; the software renderer
    // keeps the GL driver (and what it never frees) out of the sanitizer's leak report
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    LoadDemo();
    int quits = 0;
    // The spy counts through a pointer to a local of the test, so the count can still be read if
    // the spy is destroyed on quitting.
    struct QuitSpy : Behaviour {
        int* n = nullptr;
        void OnApplicationQuit() override { ++*n; }
    };
    GameObject::Create("Spy")->AddComponent<QuitSpy>()->n = &quits;
    sdl::WindowOptions w;
    w.width = 320;
    w.height = 568;
    // The frame limit is what ends the loop here, as nothing sends a quit event.
    w.maxFrames = 20;
    w.vsync = false;
    EXPECT_EQ(sdl::RunWindow(app, w), 0);
    EXPECT_EQ(app.frame(), 20);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Screen::width, 320);  // the canvas fills the window it was given
}

}  // namespace
