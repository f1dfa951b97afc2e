/*
 * Checks that board effects really show up on screen by comparing two pictures of the same 9 x 9
 * board. The fixture builds the scene, camera, tiles, pieces and effect factory; the test saves a
 * picture before any effect starts, launches effects on chosen cells while noting them in a list,
 * and saves a second one a few frames later. Cell, World and Pixel turn a column and row into
 * field, world and picture coordinates, so launching and checking use the same spot. Changed then
 * counts differing pixels around each noted cell.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "match/board/MatchDefine.h"
#include "match/effects/EffectManager.h"
#include "match/effects/ItemEffect.h"
#include "match/effects/RainbowConvertEffect.h"
#include "match/effects/SpecialMoveEffect.h"

using namespace engine;

namespace {

// A 9 x 9 board of floor tiles with a few pieces, the board camera (100 pixels per unit on
// the 640 x 1136 canvas) and the effect factory, drawn by the SDL software renderer.
class EffectScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::ResetEngine();
        Input::Reset();
        Screen::Reset();
        Resources::SetDataDir(QUILLABY_DATA_DIR);
        // The fixed seed makes whatever the effects take from Random repeat from run to run, so
        // the pixel counts below stay comparable.
        Random::InitState(77);
        dir = std::filesystem::temp_directory_path() / ("quillaby-fx-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        SceneManager::Register("fx-shot", [](Scene&) {});
        ASSERT_TRUE(SceneManager::LoadSceneNow("fx-shot"));
        auto* cam = GameObject::Create("MatchCamera")->AddComponent<Camera>();
        cam->transform()->localPosition = {0, 0, -10};
        // Half the canvas height in units: 1136 / 2 / 100 = 5.68. Pixel hard-codes the resulting
        // 100 pixels per unit, so the two must change together.
        cam->orthographicSize = 5.68f;
        cam->backgroundColor = Color::FromHex("b9a6e0");
        pool = GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        field = GameObject::Create("GameField");
        // Cell (4, 4) cancels the offset and lands at world (0, 0.6), which Pixel maps to (320,
        // 508).
        field->transform()->localPosition = {-4 * MatchDefine::BoardWidth, 4 * MatchDefine::BoardHeight + 0.6f, 0};
        // The tiles go in before the pieces, row by row, because the test finds the tile of (x, y)
        // with GetChild(9 * y + x).
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                auto* t = GameObject::Create("Tile", field->transform());
                t->transform()->localPosition = Cell(x, y);
                t->transform()->localScale = {0.5625f, 0.5625f, 1};
                t->AddComponent<SpriteRenderer>()->SetSprite(((x - y) & 1) ? "tile_dark" : "tile_light");
            }
        const char* pieces[] = {"item_red", "item_yellow", "item_green", "item_blue", "item_purple", "item_orange"};
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                auto* p = GameObject::Create("Piece", field->transform());
                p->transform()->localPosition = Cell(x, y) + Vector3{0, 0, -0.1f};
                p->transform()->localScale = {0.5625f, 0.5625f, 1};
                auto* sr = p->AddComponent<SpriteRenderer>();
                // The colour index moves by 1 per column and by 3 per row, modulo 6, so side by
                // side pieces never match: (0, 0) is red, (1, 0) yellow, (0, 1) blue.
                sr->SetSprite(pieces[(x * 7 + y * 3) % 6]);
                sprites.push_back(sr);
            }
        fx = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        fx->SetField(field->transform());
        app.Step();
    }
    void TearDown() override {
        App::ResetEngine();
        Input::Reset();
        Screen::Reset();
        Graphics::SetRenderer(nullptr);
        std::filesystem::remove_all(dir);
    }

    // Rows count downwards while world y grows upwards, hence the minus.
    static Vector3 Cell(int x, int y) { return {x * MatchDefine::BoardWidth, -y * MatchDefine::BoardHeight, 0}; }
    Vector3 World(int x, int y) const { return field->transform()->TransformPoint(Cell(x, y)); }
    // Holds only for a camera centred on the world origin. The casts drop fractions, an error of
    // under a pixel.
    static SDL_Point Pixel(Vector3 w) { return {320 + (int)(w.x * 100), 568 - (int)(w.y * 100)}; }

    // Converts to 32-bit pixels because At reads each one as a Uint32. Returns null if the picture
    // can't be loaded; otherwise the caller frees the surface.
    static SDL_Surface* Load(const std::string& png) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        return s;
    }
    static SDL_Color At(SDL_Surface* s, int x, int y) {
        // The pitch is in bytes, so the row is found through a byte pointer before x indexes whole
        // pixels. There is no bounds check; Changed clips its box first.
        Uint32 px = ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x];
        SDL_Color c;
        SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
        return c;
    }
    // pixels of the box around p that clearly changed between the two pictures
    static int Changed(SDL_Surface* a, SDL_Surface* b, SDL_Point p, int half = 36) {
        int n = 0;
        for (int y = std::max(0, p.y - half); y < std::min(a->h, p.y + half); ++y)
            for (int x = std::max(0, p.x - half); x < std::min(a->w, p.x + half); ++x) {
                SDL_Color c = At(a, x, y), d = At(b, x, y);
                // The three channel differences are summed: 20 on each gives 60 and is not
                // counted, 21 on each is.
                if (std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b) > 60) ++n;
            }
        return n;
    }

    std::filesystem::path dir;
    App app;
    ObjectPool* pool = nullptr;
    GameObject* field = nullptr;
    EffectManager* fx = nullptr;
    // The pieces only, in row order: (x, y) is at y * 9 + x.
    std::vector<SpriteRenderer*> sprites;
};

// Effects caught mid-play, over the pieces, in the window's own renderer. With
// QUILLABY_SHOT_DIR set the picture is kept there (docs/screenshots/effects_midplay.png).
TEST_F(EffectScreenshotTest, EffectsMidPlayDrawOverTheBoard) {
    std::string before = (dir / "before.png").string(), after = (dir / "effects_midplay.png").string();
    ASSERT_TRUE(sdl::RenderScreenshot(app, 0, before));

    struct Shot {
        const char* name;
        int x, y;
    };
    std::vector<Shot> shots;
    // Notes the cell and returns its world position, so an effect is checked where it was
    // launched.
    auto at = [&](const char* name, int x, int y) {
        shots.push_back({name, x, y});
        return World(x, y);
    };
    // the slower ones first, so everything is somewhere in its life in the picture
    fx->BombBigEffect(at("BombBigEffect", 4, 4));
    fx->SmokeEffect(at("SmokeEffect", 7, 7));
    // Takes a sprite instead of a position, so its cell is noted by hand on the next line.
    fx->SignEffect(sprites[7 * 9 + 1], 0.5f);  // row 7, column 1
    shots.push_back({"SignEffect", 1, 7});
    auto* star = fx->GetSpecialMoveEffect();
    star->transform()->SetPosition(World(8, 8) + Vector3{0, 0, -2});
    star->SetTarget([this] { return World(8, 0) + Vector3{0, 1.2f, 0}; }, nullptr);
    // Gives the effects above a head start of four frames over those below.
    app.RunFrames(4);
    for (int c = 1; c <= 6; ++c) {
        // Index 0 is a filler that lets c index the names directly; c = 1 goes to column 0 and c =
        // 6 to column 5.
        const char* names[] = {"", "Piece RED", "Piece YELLOW", "Piece GREEN", "Piece BLUE", "Piece PURPLE", "Piece ORANGE"};
        fx->PieceEffect(at(names[c], c - 1, 0), (ColorType)c);
    }
    fx->ItemChangeEffect(at("ItemChangeEffect", 7, 1));
    fx->CashItemEffect(at("CashItemEffect", 1, 2));
    fx->BreadEffect(at("BreadEffect", 4, 2), 0);
    fx->IceCageEffect(at("IceCageEffect", 7, 3), 2);
    fx->WaferEffect(at("WaferEffect", 1, 4), 1);
    fx->TimeBombEffect(at("TimeBombEffect", 1, 6), 3);
    fx->DonutEffect(at("DonutEffect", 4, 7));
    fx->BottleEffect(at("BottleEffect", 7, 5), 0);
    fx->BonusItemChangeEffect(at("BonusItemChangeEffect", 3, 8));
    fx->GetDefaultEffect()->DefaultBrustEffect(World(5, 8).x, World(5, 8).y, 0, ColorType::PURPLE);
    shots.push_back({"DefaultBrustEffect", 5, 8});
    auto* spark = fx->GetRainbowConvertEffect();
    // Children 60 and 72 are the tiles at (6, 6) and (0, 8).
    spark->SetInfo(field->transform()->GetChild(9 * 6 + 6), field->transform()->GetChild(9 * 8 + 0), 0.4f,
                   ColorType::YELLOW, nullptr);
    ASSERT_TRUE(sdl::RenderScreenshot(app, 5, after));

    SDL_Surface* a = Load(before);
    SDL_Surface* b = Load(after);
    // These stop the test before Changed would read through a null surface.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (auto& s : shots) {
        SCOPED_TRACE(s.name);
        // The default box is 72 x 72, or 5184 pixels, so about 4 percent of it must change.
        EXPECT_GT(Changed(a, b, Pixel(World(s.x, s.y))), 200);
    }
    // the board far from every effect is untouched
    EXPECT_LT(Changed(a, b, {320, 1060}, 30), 20);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);

    // The EXPECT checks above don't end the test, so the picture is kept even when one of them
    // fails.
    if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(after, std::filesystem::path(keep) / "effects_midplay.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
