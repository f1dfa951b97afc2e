// The butterfly in flight, a colour burst's sparks and a change ability turning pieces into
// line pieces, each caught mid-way in stage 1. With QUILLABY_SHOT_DIR set the pictures are
// kept there (docs/screenshots/butterfly_flight.png, rainbow_sparks.png, rainbow_change.png).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/ObjectPool.h"
#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "match/pieces/ItemManager.h"
#include "tests/ui/StageHudFixture.h"

using namespace engine;

namespace {

// Fixture for pictures taken in the middle of an animation. SwapAndShoot fills in before and shot,
// the paths of the two pictures. Load, Changed and Keep work on those files, so a test must call
// SwapAndShoot first. The folder that holds them is deleted in TearDown, so Keep has to run inside
// the test.
class RainbowButterflyScreenshotTest : public StageHudFixture {
protected:
    void SetUp() override {
        StageHudFixture::SetUp();
        // The process id in the folder name keeps test processes running at the same time from
        // overwriting each other's pictures.
        dir = std::filesystem::temp_directory_path() / ("quillaby-rainbow-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Graphics::SetRenderer(nullptr);
        StageHudFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Gives the picture with four bytes a pixel, which Changed relies on when it reads pixels as
    // Uint32. Returns null if the file can't be loaded. The caller frees the surface.
    static SDL_Surface* Load(const std::string& png) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return s;
    }
    // Counts the pixels that differ between two pictures in a square of side 2r around world point
    // w. A world unit is 100 pixels, world (0, 0) is pixel (320, 568), and y is flipped because
    // picture rows run downwards: (1, 2) becomes pixel (420, 368). The square is clipped to a's
    // size only, so b must be at least as large.
    static int Changed(SDL_Surface* a, SDL_Surface* b, Vector3 w, int r) {
        const int x = 320 + (int)(w.x * 100), y = 568 - (int)(w.y * 100);
        int n = 0;
        for (int j = std::max(0, y - r); j < std::min(a->h, y + r); ++j)
            for (int i = std::max(0, x - r); i < std::min(a->w, x + r); ++i) {
                auto pa = ((Uint32*)((Uint8*)a->pixels + j * a->pitch))[i];
                auto pb = ((Uint32*)((Uint8*)b->pixels + j * b->pitch))[i];
                // A pixel counts once however large the difference, and a change in alpha alone
                // counts too.
                n += pa != pb;
            }
        return n;
    }
    // the two pieces swapped; a still picture before, the one after `frames` frames
    void SwapAndShoot(Board* a, Board* b, int frames, const std::string& name) {
        // the gravity arrows of the stage start have faded
        ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait; }, 300));
        Step(240);
        before = (dir / "before.png").string();
        shot = (dir / name).string();
        ASSERT_TRUE(sdl::RenderScreenshot(app, 0, before));
        Item::Swap_A = a->m_Item;
        Item::Swap_B = b->m_Item;
        mm->StartSwitching(Item::Swap_A, Item::Swap_B);
        // The wait ends with the swap itself, so the caller's frame count starts when the pieces
        // have changed places, not when the swap begins.
        ASSERT_TRUE(StepUntil([&] { return !mm->isSwitching; }, 120));
        ASSERT_TRUE(sdl::RenderScreenshot(app, frames, shot));
    }
    // Does nothing unless the variable is set. An older picture of the same name is replaced, so
    // repeated runs work.
    void Keep(const std::string& name) {
        if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    std::filesystem::path dir;
    std::string before, shot;
};

TEST_F(RainbowButterflyScreenshotTest, ButterflyInFlight) {
    StartStage(1);
    Play();
    Board* a = mm->GetBoard(3, 7);
    Board* b = mm->GetBoard(4, 7);
    a->GenItem(ItemType::Butterfly, ColorType::RED, 0, false, false, false);
    b->GenItem(ItemType::Butterfly, ColorType::BLUE, 0, false, false, false);
    SwapAndShoot(a, b, 30, "butterfly_flight.png");
    // where the flying butterflies are now: pieces of the kind that no cell holds
    std::vector<Vector3> flying;
    // The pool also holds butterflies that are inactive or still sit on a cell. Leaving out both
    // kinds keeps just the ones in the air.
    for (auto* g : ObjectPool::Instance->objectPools[ItemManager::Template(ItemType::Butterfly)]) {
        if (!g->activeSelf()) continue;
        bool onCell = false;
        for (Board* c : mm->m_ListBoard) onCell |= c->m_Item && c->m_Item->gameObject == g;
        if (!onCell) flying.push_back(g->transform()->position());
    }
    // Checked before the pixels, since the loop below would pass without testing anything if the
    // list were empty.
    ASSERT_EQ(flying.size(), 3u);
    SDL_Surface* sa = Load(before);
    SDL_Surface* sb = Load(shot);
    ASSERT_TRUE(sa && sb);
    // The square is 48 x 48, or 2304 pixels, so roughly 13% of it must have changed.
    for (Vector3 p : flying) EXPECT_GT(Changed(sa, sb, p, 24), 300) << p.x << "," << p.y;
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    Keep("butterfly_flight.png");
}

TEST_F(RainbowButterflyScreenshotTest, ColourBurstSparks) {
    StartStage(1);
    Play();
    Board* a = mm->GetBoard(4, 4);
    Board* b = mm->GetBoard(4, 5);
    a->GenItem(ItemType::Rainbow, ColorType::None, 0, false, false, false);
    // Read before the swap, because cell b may hold another piece or none afterwards.
    const ColorType colour = b->m_Item->m_Color;
    SwapAndShoot(a, b, 44, "rainbow_sparks.png");  // the sparks are on their way to the pieces
    SDL_Surface* sa = Load(before);
    SDL_Surface* sb = Load(shot);
    ASSERT_TRUE(sa && sb);
    int lit = 0, targets = 0;
    for (Board* c : mm->m_ListBoard)
        if (c->m_Item && c->m_Item->m_Color == colour && c != b) {
            ++targets;
            // Adds one for a cell where more than 200 of the 3600 pixels in its 60 x 60 square
            // changed.
            lit += Changed(sa, sb, c->GetBoardPos(), 30) > 200;
        }
    // Without this lower bound the next check would pass with no targets at all. With 7 targets,
    // the integer division asks for 3 lit ones.
    EXPECT_GT(targets, 3);
    EXPECT_GE(lit, targets / 2) << "the pieces of the colour wobble under their sparks";
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    Keep("rainbow_sparks.png");
}

TEST_F(RainbowButterflyScreenshotTest, ChangeAbilityMidConversion) {
    StartStage(1);
    Play();
    Board* a = mm->GetBoard(4, 4);
    Board* b = mm->GetBoard(4, 5);
    a->GenItem(ItemType::Rainbow, ColorType::None, 0, false, false, false);
    // The colour argument is read from the old piece before GenItem runs, so the line piece keeps
    // the colour the cell had.
    b->GenItem(ItemType::Line_X, b->m_Item->m_Color, 0, false, false, false);
    SwapAndShoot(a, b, 40, "rainbow_change.png");
    int lines = 0, normals = 0;
    const ColorType colour = b->m_Item->m_Color;
    for (Board* c : mm->m_ListBoard) {
        if (!c->m_Item || c->m_Item->m_Color != colour || c == b) continue;
        ItemType t = c->m_Item->m_ItemType;
        lines += t == ItemType::Line_X || t == ItemType::Line_Y;
        normals += t == ItemType::Normal;
    }
    // The two checks together tie the picture to the middle of the change: no line pieces would
    // mean it was taken too early, no ordinary ones too late.
    EXPECT_GT(lines, 0) << "some are line pieces already";
    EXPECT_GT(normals, 0) << "and some still to go";
    SDL_Surface* sa = Load(before);
    SDL_Surface* sb = Load(shot);
    ASSERT_TRUE(sa && sb);
    for (Board* c : mm->m_ListBoard)
        if (c->m_Item && c->m_Item->m_Color == colour && c->m_Item->m_ItemType == ItemType::Line_Y)
            EXPECT_GT(Changed(sa, sb, c->GetBoardPos(), 30), 200) << "a column piece shows where an ordinary one was";
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    Keep("rainbow_change.png");
}

}  // namespace
