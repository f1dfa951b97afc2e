// The garage drawn by the SDL software renderer: the field of trucks, a merge's flash, the
// truck shop, the album and the tutorial's merging page. With QUILLABY_SHOT_DIR set the
// pictures are kept there (docs/screenshots/garage_*.png).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/Graphics.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/sdl/ListShotFixture.h"
#include "ui/garage/CarPortManager.h"
#include "ui/garage/CarPortTruck.h"
#include "ui/popups/Popup_Manager.h"

using namespace engine;

namespace {

// Both tests go through Garage() to reach the truck screen with a chosen set of trucks, then judge
// what changed on screen by comparing saved pictures.
class GarageScreenshotTest : public ListShotFixture {
protected:
    GarageScreenshotTest() : ListShotFixture("garage") {}
    // Counts the differing pixels of the half-open rectangle [x0, x1) x [y0, y1), which must lie
    // inside both pictures. If either picture can't be loaded the count is 0, so a greater-than
    // check fails.
    static int Changed(const std::string& a, const std::string& b, int x0, int y0, int x1, int y1) {
        auto load = [](const std::string& p) {
            SDL_Surface* raw = IMG_Load(p.c_str());
            // With four bytes to a pixel, two pixels can be compared as single Uint32 values;
            // pitch is in bytes, hence the step through Uint8*.
            SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (raw) SDL_FreeSurface(raw);
            return s;
        };
        SDL_Surface* sa = load(a);
        SDL_Surface* sb = load(b);
        int n = 0;
        if (sa && sb)
            for (int j = y0; j < y1; ++j)
                for (int i = x0; i < x1; ++i)
                    n += ((Uint32*)((Uint8*)sa->pixels + j * sa->pitch))[i] != ((Uint32*)((Uint8*)sb->pixels + j * sb->pitch))[i];
        SDL_FreeSurface(sa);
        SDL_FreeSurface(sb);
        return n;
    }
    // The save and keys are written before BootToMap, so the game starts with them. Truck i is
    // stored as {i, grades[i]}.
    void Garage(const std::vector<int>& grades, int best, bool tutorialDone) {
        Save(120, {{1, 3}});
        Keys::MyGold.Set(50000);
        Keys::trucktutorialchk.Set(tutorialDone);
        myfoodtruckdata r;
        for (size_t i = 0; i < grades.size(); ++i) r.gradelist.push_back({(int)i, grades[i]});
        r.m_MyFoodTruckGrade = best;
        Keys::myfoodtruckdata.Set(GameData::TruckToJson(r));
        BootToMap();
        GameManager::Instance->SetGameState(GAMESTATE::CarPort);
        Step(2);
    }
};

TEST_F(GarageScreenshotTest, TheFieldAMergeTheShopAndTheAlbum) {
    Garage({0, 3, 3, 7, 12, 12, 20}, 20, true);
    auto* m = CarPortManager::Instance;
    std::string field = Shot("garage.png", 20);
    // Entries 1 and 2 both have grade 3, the equal pair a merge needs.
    CarPortTruck* a = m->m_MyFoodTruckList[1];
    CarPortTruck* b = m->m_MyFoodTruckList[2];
    a->transform()->localPosition = {-120, 60, 0};
    b->transform()->localPosition = {60, 60, 0};
    m->TruckTapped(a);
    // The second truck tapped stands at (60, 60), which is where the flash is looked for.
    m->TruckTapped(b);
    std::string flash = Shot("garage_merge_flash.png", 2);
    // the flash stands where the two trucks met (canvas (60, 60) is pixel (380, 508))
    EXPECT_GT(Changed(field, flash, 330, 450, 430, 560), 1500);
    Popup_Manager::INSTANCE()->Popup_Push(36);
    std::string shop = Shot("garage_truck_shop.png", 40);
    EXPECT_GT(Changed(flash, shop, 60, 200, 580, 900), 30000);
    // The shop gets 30 frames to leave before the album is pushed.
    Popup_Manager::INSTANCE()->Popup_Pop();
    Step(30);
    Popup_Manager::INSTANCE()->Popup_Push(21);
    Shot("garage_album.png", 40);
}

TEST_F(GarageScreenshotTest, TheTutorialShowsTheMergeWithItsFinger) {
    // Two trucks of grade 2 give the tutorial a pair to merge.
    Garage({2, 2, 5}, 5, false);
    std::string page = Shot("garage_tutorial_merge.png", 40);
    EXPECT_TRUE(Popup_Manager::INSTANCE()->IsShowing(29));
}

}  // namespace
