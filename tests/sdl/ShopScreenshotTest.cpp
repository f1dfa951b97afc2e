// The coin shop, the store's purchase sheet and the reward popups drawn by the SDL software
// renderer. With QUILLABY_SHOT_DIR set the pictures are kept there (docs/screenshots/shop_*.png).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/Graphics.h"
#include "engine/UISprite.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/StoreStandIn.h"
#include "tests/sdl/ListShotFixture.h"
#include "ui/popups/CoinBankPop.h"
#include "ui/popups/DailyRewardPop.h"
#include "ui/popups/GiftBoxPop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/ShopItem.h"
#include "ui/popups/ShopPop.h"

using namespace engine;

namespace {

// Takes pictures of popups over the booted map. Saved values must be set before BootToMap, and a
// popup must be open and settled before its picture is taken.
class ShopScreenshotTest : public ListShotFixture {
protected:
    ShopScreenshotTest() : ListShotFixture("shop") {}
    void SetUp() override {
        ListShotFixture::SetUp();
        // The store's sheet is kept in statics, so it is reset for each test.
        StoreStandIn::ResetForTests();
    }
    // the colour of a canvas pixel of a saved picture
    static Uint32 PixelAt(const std::string& png, int x, int y) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        // Gives 0 if the picture couldn't be loaded. Two missing pictures therefore compare equal
        // and fail the check for a difference. The position must lie inside the picture.
        Uint32 p = s ? ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] : 0;
        if (s) SDL_FreeSurface(s);
        return p;
    }
    // Waits up to 60 frames for the popup in this slot to show, then 30 more so that its opening
    // movement isn't caught in the picture.
    void Open(int slot) {
        Popup_Manager::INSTANCE()->Popup_Push(slot);
        ASSERT_TRUE(StepUntil([&] { return Popup_Manager::INSTANCE()->IsShowing(slot); }, 60));
        Step(30);
    }
};

TEST_F(ShopScreenshotTest, TheShopAndThePurchaseSheet) {
    Save(30, {{1, 3}});
    Keys::MyGold.Set(12345);
    BootToMap();
    Open(2);
    std::string shop = Shot("shop.png", 2);
    // the sheet comes up over the shop and dims it
    auto* pop = ShopPop::instance;
    ASSERT_TRUE(pop);
    // Takes the second offer in the list, which brings up the confirm sheet without buying
    // anything yet.
    pop->TakeOffer(pop->shopItems[1]);
    ASSERT_EQ(StoreStandIn::Showing(), StoreStandIn::Sheet::Confirm);
    std::string sheet = Shot("shop_purchase.png", 2);
    // The same pixel is read with and without the sheet, so a difference shows that something was
    // drawn over the shop there.
    EXPECT_NE(PixelAt(shop, 320, 200), PixelAt(sheet, 320, 200));
    StoreStandIn::PressCancel();
}

TEST_F(ShopScreenshotTest, TheDailyRewardTheGiftBoxAndTheCoinBank) {
    Save(30, {{1, 3}});
    Keys::MyGold.Set(12345);
    Keys::BANKCOIN.Set(3000);
    BootToMap();
    // Popups left open by the boot are closed first, so that each picture shows only the one
    // opened for it.
    auto* pm = Popup_Manager::INSTANCE();
    while (pm->IsOpen()) pm->Popup_Pop();
    Step(40);
    pm->popup_index = 0;
    Open(0);
    auto* daily = pm->popup_list[0]->GetComponent<DailyRewardPop>();
    ASSERT_TRUE(daily && daily->DailyRewardSpr->gameObject->activeSelf());
    Shot("daily_reward.png", 2);
    daily->OkClick();
    // Each popup must be fully closed before the next is pushed.
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    Step(120);  // the coin flight and its count-up
    Open(44);
    auto* box = pm->popup_list[44]->GetComponent<GiftBoxPop>();
    box->OnClickOpenGiftBox();
    ASSERT_TRUE(StepUntil([&] { return box->opened(); }, 120));
    Step(30);
    Shot("gift_box.png", 2);
    // The reward is claimed only once m_isTouch is true, and the long limit covers gifts that take
    // time to fly.
    ASSERT_TRUE(StepUntil([] { return GameManager::Instance->m_isTouch; }, 400));  // a gold gift's flight
    box->OnClickGetReward();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 120));
    Step(2);
    Open(45);
    std::string bank = Shot("coin_bank.png", 2);
    // With the 3000 coins set before the boot, the cover over the bank's coins must be off.
    EXPECT_TRUE(pm->popup_list[45]->GetComponent<CoinBankPop>()->bankCoinCover->activeSelf() == false);
}

}  // namespace
