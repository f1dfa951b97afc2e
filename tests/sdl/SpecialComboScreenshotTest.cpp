// A bomb and a row piece swapped in stage 1, caught while their beams sweep three rows and
// three columns. With QUILLABY_SHOT_DIR set the picture is kept there
// (docs/screenshots/combo_bomb_line.png).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "tests/ui/StageHudFixture.h"

using namespace engine;

namespace {

// Places two special pieces on neighbouring cells, swaps them, and compares a picture from before
// the swap with one taken during the effect. The fixture makes a temporary folder for both PNGs
// and deletes it in TearDown, so a picture to keep must be copied out before the test body ends.
// Load turns each PNG into a surface, and Changed counts the differing pixels around a point.
class SpecialComboScreenshotTest : public StageHudFixture {
protected:
    void SetUp() override {
        StageHudFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("quillaby-combo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Graphics::SetRenderer(nullptr);
        StageHudFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Both pictures get the same 32-bit format, so their pixels compare as whole words. The caller
    // frees the result, which is null if loading or conversion fails.
    static SDL_Surface* Load(const std::string& png) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return s;
    }
    // The box is clipped to a's size alone, so b must be at least as large.
    static int Changed(SDL_Surface* a, SDL_Surface* b, int x, int y, int r) {
        int n = 0;
        for (int j = std::max(0, y - r); j < std::min(a->h, y + r); ++j)
            for (int i = std::max(0, x - r); i < std::min(a->w, x + r); ++i) {
                auto pa = ((Uint32*)((Uint8*)a->pixels + j * a->pitch))[i];
                auto pb = ((Uint32*)((Uint8*)b->pixels + j * b->pitch))[i];
                n += pa != pb;
            }
        return n;
    }
    std::filesystem::path dir;
};

TEST_F(SpecialComboScreenshotTest, BombAndRowSweepTheirRowsAndColumns) {
    StartStage(1);
    Play();
    Board* a = mm->GetBoard(3, 4);
    Board* b = mm->GetBoard(4, 4);
    ASSERT_TRUE(a && b && a->m_Item && b->m_Item);
    a->GenItem(ItemType::Bomb, ColorType::RED, 0, false, false, false);
    b->GenItem(ItemType::Line_X, ColorType::BLUE, 0, false, false, false);
    Step(30);
    std::string before = (dir / "before.png").string(), mid = (dir / "combo_bomb_line.png").string();
    // Taken with the new pieces already in place, so their appearance doesn't count as change.
    ASSERT_TRUE(sdl::RenderScreenshot(app, 0, before));
    Item::Swap_A = a->m_Item;
    Item::Swap_B = b->m_Item;
    mm->StartSwitching(Item::Swap_A, Item::Swap_B);
    ASSERT_TRUE(StepUntil([&] { return !mm->isSwitching; }, 120));
    EXPECT_TRUE(mm->SpecialEffect);
    ASSERT_TRUE(sdl::RenderScreenshot(app, 50, mid));  // 0.85 s in: the beams are at their widest
    EXPECT_TRUE(mm->SpecialEffect);

    SDL_Surface* sa = Load(before);
    SDL_Surface* sb = Load(mid);
    ASSERT_TRUE(sa && sb);
    // the beams light the board far along the meeting cell's row and column
    Vector3 w = b->GetBoardPos();
    // One world unit is 100 pixels and y flips: a cell at (0.5, -1) lands on pixel (370, 668).
    int px = 320 + (int)(w.x * 100), py = 568 - (int)(w.y * 100);
    // Each box is 40 x 40, or 1600 pixels, so over 300 must differ.
    EXPECT_GT(Changed(sa, sb, px - 216, py, 20), 300);
    EXPECT_GT(Changed(sa, sb, px + 216, py, 20), 300);
    EXPECT_GT(Changed(sa, sb, px, py - 216, 20), 300);
    EXPECT_GT(Changed(sa, sb, px, py + 216, 20), 300);
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);

    // A failed EXPECT above still gets here, so a picture with too little change is kept too.
    if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(mid, std::filesystem::path(keep) / "combo_bomb_line.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
