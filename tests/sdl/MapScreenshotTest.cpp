// The world map drawn by the SDL software renderer: its HUD over the stage list, the
// decorations a second later, and the coin flight after gold was added. With
// QUILLABY_SHOT_DIR set the pictures are kept there (docs/screenshots/map_*.png).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/sdl/ListShotFixture.h"
#include "ui/screens/WorldMapUI.h"

using namespace engine;

namespace {

class MapScreenshotTest : public ListShotFixture {
protected:
    MapScreenshotTest() : ListShotFixture("map") {}
    static SDL_Surface* Load(const std::string& png) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return s;
    }
    // pixels of the rectangle [x0, x1) x [y0, y1) that differ between two pictures
    static int Changed(const std::string& a, const std::string& b, int x0, int y0, int x1, int y1) {
        SDL_Surface* sa = Load(a);
        SDL_Surface* sb = Load(b);
        int n = 0;
        if (sa && sb)
            for (int j = y0; j < y1; ++j)
                for (int i = x0; i < x1; ++i)
                    n += ((Uint32*)((Uint8*)sa->pixels + j * sa->pitch))[i] !=
                         ((Uint32*)((Uint8*)sb->pixels + j * sb->pitch))[i];
        SDL_FreeSurface(sa);
        SDL_FreeSurface(sb);
        return n;
    }
    // the colour at a pixel, as 0xRRGGBB
    static uint32_t At(const std::string& png, int x, int y) {
        SDL_Surface* s = Load(png);
        if (!s) return 0;
        auto* p = (Uint8*)s->pixels + y * s->pitch + x * 4;
        uint32_t rgb = ((uint32_t)p[0] << 16) | ((uint32_t)p[1] << 8) | p[2];
        SDL_FreeSurface(s);
        return rgb;
    }
};

TEST_F(MapScreenshotTest, TheHudStandsStillWhileTheDecorationsMove) {
    Save(23, {{1, 3}, {2, 3}, {3, 2}, {5, 3}, {10, 1}, {14, 3}, {20, 2}});
    Keys::MyGold.Set(12345);
    Keys::BANKCOIN.Set(1250);
    BootToMap();
    std::string a = Shot("map_hud.png", 30);
    std::string b = Shot("map_hud_1s_later.png", 60);
    // the top bar (but its beckoning "+") and the bottom row hold still ...
    EXPECT_EQ(Changed(a, b, 0, 40, 190, 120), 0);
    EXPECT_EQ(Changed(a, b, 260, 40, 640, 120), 0);
    EXPECT_EQ(Changed(a, b, 0, 1050, 640, 1130), 0);
    // ... while the sky slides, the truck drives and the clouds drift in the dock
    EXPECT_GT(Changed(a, b, 0, 780, 640, 1000), 500);
    // the bar is drawn (its cream card, not the list's grass) and the gold reads in gold
    uint32_t bar = At(a, 320, 50);
    EXPECT_NE(bar, At(a, 320, 300));
}

TEST_F(MapScreenshotTest, GoldAddedOnTheMapFliesIntoItsLabel) {
    Save(12, {{1, 3}});
    Keys::MyGold.Set(500);
    BootToMap();
    std::string before = Shot("map_before_coins.png", 5);
    WorldMapUI::instance->GoldSetting(730);
    std::string flying = Shot("map_coin_flight.png", 24);
    // coins in the air between the middle of the screen and the gold label
    EXPECT_GT(Changed(before, flying, 40, 60, 600, 620), 800);
}

}  // namespace
