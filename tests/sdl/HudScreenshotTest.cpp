// The stage screen drawn by the SDL software renderer: the goal popup, the HUD mid-stage
// with a combo banner, floating scores and a goal flight, the continue offer and game over.
// With QUILLABY_SHOT_DIR set the pictures are kept there (docs/screenshots/stage_*.png).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/Graphics.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "ui/screens/UIBlock.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/sdl/StageShotFixture.h"

using namespace engine;

namespace {

class HudScreenshotTest : public StageShotFixture {
protected:
    static SDL_Surface* Load(const std::string& png) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return s;
    }
    // how many pixels of a square around (x, y) differ between two pictures
    static int Changed(const std::string& a, const std::string& b, int x, int y, int r) {
        SDL_Surface* sa = Load(a);
        SDL_Surface* sb = Load(b);
        int n = 0;
        if (sa && sb)
            for (int j = y - r; j < y + r; ++j)
                for (int i = x - r; i < x + r; ++i) {
                    auto pa = ((Uint32*)((Uint8*)sa->pixels + j * sa->pitch))[i];
                    auto pb = ((Uint32*)((Uint8*)sb->pixels + j * sb->pitch))[i];
                    if (pa != pb) ++n;
                }
        SDL_FreeSurface(sa);
        SDL_FreeSurface(sb);
        return n;
    }
};

TEST_F(HudScreenshotTest, TheStageFromItsGoalPopupToTheContinueOffer) {
    StartStage(1);
    std::string goal = Shot("stage_goal_popup.png", 10);
    {
        // the goal card's cream on both sides of its goal icons
        ShotPixels pic(goal);
        EXPECT_TRUE(ShotPixels::Light(pic.At(-200, -132)));
        EXPECT_TRUE(ShotPixels::Light(pic.At(200, -132)));
    }
    Play();
    // mid-stage: a combo, two floating scores and a piece on its way to its goal slot
    hud->MoveLimitSetting(12);
    hud->ScoreUpdate(mm->m_CSD.scoreStar2);
    hud->ComboText(5);
    hud->ScoreText(60, mm->GetBoard(2, 5)->transform()->position(), ColorType::RED);
    hud->ScoreText(120, mm->GetBoard(6, 6)->transform()->position(), ColorType::BLUE);
    const MissionInfo g0 = mission->List_MsInfo_UI[0];
    mission->MissionApply(mm->GetBoard(4, 7)->gameObject, g0.type, g0.kind);
    std::string mid = Shot("stage_hud_midplay.png", 14);
    // the popup has gone from the board's middle
    EXPECT_GT(Changed(goal, mid, 320, 560, 40), 500);
    hud->ButtonClick(hud->m_EndButton);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(4); }, 600));
    std::string offer = Shot("stage_continue_popup.png", 30);
    EXPECT_GT(Changed(mid, offer, 320, 700, 40), 500);
    {
        // the offer's card and its green continue button
        ShotPixels pic(offer);
        EXPECT_TRUE(ShotPixels::Light(pic.At(-220, 118)));
        EXPECT_TRUE(ShotPixels::Light(pic.At(220, 118)));
        auto green = pic.At(-200, -132);
        EXPECT_GT(green.g, green.r + 40);
    }
    Tap(pm->popup_list[4]->transform()->Find("Body/EndButton")->gameObject);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(14); }, 100));
    ShotPixels over(Shot("stage_game_over.png", 30));
    EXPECT_TRUE(ShotPixels::Light(over.At(-200, -132)));
    EXPECT_TRUE(ShotPixels::Light(over.At(200, -132)));
}

// Pieces dropping in from above the board are hidden by the mask over the wall until they
// reach the board's band: where such a piece is, the picture shows the wall as at rest.
TEST_F(HudScreenshotTest, PiecesDroppingInAreHiddenAboveTheBoard) {
    StartStage(1);
    Play();
    auto hudY = [](engine::Vector3 p, float dy) { return UI_ThreeMatch::BoardToHud(p + engine::Vector3{0, dy, 0}).y; };
    // the top mask's lower edge
    auto* block = hud->GetComponentInChildren<UIBlock>();
    ASSERT_TRUE(block && block->Top_spr);
    const float edge = block->Top_spr->transform()->position().y - block->Top_spr->height() / 2;
    EXPECT_GT(edge, hudY(mm->GetBoard(4, mm->TopEmptyCnt)->transform()->position(), 0.36f));
    std::string rest = Shot("mask_rest.png", 2);
    Board* from = nullptr;
    Board* to = nullptr;
    for (Board* b : mm->m_ListBoard)
        if (auto moves = mm->GetCanSwitching(b); !moves.empty()) {
            from = b;
            to = moves.front();
            break;
        }
    ASSERT_TRUE(from && to);
    Item::Swap_A = from->m_Item;
    Item::Swap_B = to->m_Item;
    mm->StartSwitching(Item::Swap_A, Item::Swap_B);
    // points inside the parts of pieces that stand above the board's upper edge, in canvas points
    auto above = [&] {
        std::vector<engine::Vector3> out;
        for (Board* b : mm->m_ListBoard) {
            if (!b->m_Item) continue;
            float top = hudY(b->m_Item->transform()->position(), 0.3f);
            if (top > edge + 12)
                out.push_back({UI_ThreeMatch::BoardToHud(b->m_Item->transform()->position()).x, (top + edge) / 2, 0});
        }
        return out;
    };
    std::string falling;
    for (int f = 0; f < 120 && falling.empty(); ++f) {
        Step(1);
        if (!above().empty()) falling = Shot("mask_falling.png", 1);
    }
    ASSERT_FALSE(falling.empty()) << "no piece came in from above the board";
    auto pieces = above();
    ASSERT_FALSE(pieces.empty());
    for (auto p : pieces) EXPECT_EQ(Changed(rest, falling, 320 + (int)p.x, 568 - (int)p.y, 4), 0) << p.x << "," << p.y;
}

}  // namespace
