// The shop's offers and their grants in the real game scene: the product table, each
// product's goods with the shop open or not and during a super sale, the coin bank's offer
// on the map and elsewhere, the removal of ads, and the store's purchase sheet.
#include <string>
#include <vector>

#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "platform/AttributionSdk.h"
#include "platform/StoreStandIn.h"
#include "services/store/InAppPurchaser.h"
#include "tests/ui/StageListFixture.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/ShopItem.h"
#include "ui/popups/ShopPop.h"
#include "ui/screens/WorldMapUI.h"

namespace {

class InAppPurchaserTest : public StageListFixture {
protected:
    void SetUp() override {
        StageListFixture::SetUp();
        StoreStandIn::ResetForTests();
        AttributionSdk::SetRecorder([this](const std::string& token) { tokens.push_back(token); });
    }
    void TearDown() override {
        AttributionSdk::SetRecorder(nullptr);
        StoreStandIn::ResetForTests();
        StageListFixture::TearDown();
    }
    void Boot(int gold = 1000) {
        Save(30, {{1, 3}});
        Keys::MyGold.Set(gold);
        for (int i = 0; i < 4; ++i) Keys::MyItem(i).Set(2);
        BootToMap();
    }
    void OpenShop() {
        Popup_Manager::INSTANCE()->Popup_Push(2);
        ASSERT_TRUE(StepUntil([] { return Popup_Manager::INSTANCE()->IsShowing(2); }, 60));
    }
    static InAppPurchaser* iap() { return InAppPurchaser::Instance; }
    static GameData& data() { return GameManager::Instance->m_GameData; }
    static const ShopList& Row(int index) {
        for (const auto& r : TableDataManager::Instance()->m_ShopList)
            if (r.index == index) return r;
        static ShopList none;
        return none;
    }
    std::vector<std::string> tokens;
};

TEST(InAppPurchaserLookupTest, IdentifiersAndKindsMapBothWays) {
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100}) {
        std::string id = InAppPurchaser::GetProductId(k);
        ASSERT_FALSE(id.empty()) << k;
        EXPECT_EQ((int)InAppPurchaser::GetProductKind(id), k) << id;
    }
    EXPECT_EQ(InAppPurchaser::GetProductId(11), "");
    EXPECT_EQ(InAppPurchaser::GetProductId(ProductKind::free_ads), "ads.free.0");
    EXPECT_EQ(InAppPurchaser::GetProductKind("x"), ProductKind::gold_1);
    // the comparison is exact
    EXPECT_EQ(InAppPurchaser::Find("Brindela.coin.1"), nullptr);
    EXPECT_EQ(InAppPurchaser::Find("brindela.coin.1")->row, 3);
}

TEST_F(InAppPurchaserTest, EachProductGrantsItsRowWithTheShopOpenOrNot) {
    struct Case {
        const char* id;
        bool shopOpen, sale;
        int gold;                 // expected gold added
        std::vector<int> items;  // expected booster counts afterwards
    };
    Boot();
    const ShopList& r3 = Row(3);
    const ShopList& r9 = Row(9);
    const ShopList& r11 = Row(11);
    const Case cases[] = {
        {"brindela.coin.1", true, false, r3.gold, {2, 2, 2, 2}},
        {"brindela.coin.1", true, true, r3.salegold, {2, 2, 2, 2}},
        {"brindela.coin.1", false, true, r3.salegold, {2, 2, 2, 2}},  // the shop closed still grants
        {"brindela.coin.6", false, false, Row(8).gold, {2, 2, 2, 2}},
        {"package_2200", true, false, r9.gold, {2 + r9.item1, 2 + r9.item2, 2 + r9.item3, 2 + r9.item4}},
        {"package3_33000", false, true, r11.gold, {2 + r11.item1, 2 + r11.item2, 2 + r11.item3, 2 + r11.item4}},
    };
    ASSERT_GT(r3.salegold, r3.gold);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.shopOpen ? " shop open" : " shop closed") + (c.sale ? " sale" : ""));
        data().MyGold = 1000;
        Keys::MyGold.Set(1000);
        for (int i = 0; i < 4; ++i) data().MyItemCnt[(size_t)i] = 2, Keys::MyItem(i).Set(2);
        TimeManager::Instance()->supersaletimechk = c.sale;
        if (c.shopOpen) OpenShop();
        tokens.clear();
        iap()->BuyOK(c.id);
        EXPECT_EQ(data().MyGold, 1000 + c.gold);
        EXPECT_EQ(Keys::MyGold.Get(), 1000 + c.gold);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(data().MyItemCnt[(size_t)i], c.items[(size_t)i]) << i;
            EXPECT_EQ(Keys::MyItem(i).Get(), c.items[(size_t)i]) << i;
        }
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(tokens[0], InAppPurchaser::AdjustToken(c.id));
        EXPECT_EQ(tokens[0].size(), 6u);
        if (c.shopOpen) {
            // the shop's label counts up to the new total
            auto* shop = ShopPop::instance;
            ASSERT_TRUE(StepUntil([&] { return !shop->countingUp(); }, 200));
            EXPECT_EQ(shop->m_nowgold->text(), WorldMapUI::FormatN0(1000 + c.gold));
            Popup_Manager::INSTANCE()->Popup_Pop();
            Step(2);
        }
    }
}

TEST_F(InAppPurchaserTest, TheLimitedPackIsTakenOnceAndLeavesTheShopAndTheMap) {
    Boot();
    OpenShop();
    auto* shop = ShopPop::instance;
    iap()->BuyOK("vottle.coin.limited");
    EXPECT_TRUE(data().limitedCoinBuyCheck);
    EXPECT_TRUE(Keys::LimitedCoin.Get());
    EXPECT_EQ(data().MyGold, 1000 + Row(2).gold);
    EXPECT_FALSE(shop->shopItems[1]->gameObject->activeSelf());
    EXPECT_FALSE(WorldMapUI::instance->limitedIcon->activeSelf());
    // reopened twice: the same row stays hidden and the others keep their places
    for (int n = 0; n < 2; ++n) {
        Popup_Manager::INSTANCE()->Popup_Pop();
        Step(2);
        OpenShop();
        EXPECT_FALSE(shop->shopItems[1]->gameObject->activeSelf());
        for (size_t i = 2; i < shop->shopItems.size(); ++i) EXPECT_TRUE(shop->shopItems[i]->gameObject->activeSelf()) << i;
        EXPECT_EQ(shop->shopItems[1]->transform()->GetSiblingIndex(),
                  (int)shop->shopItems[1]->transform()->parent()->childCount() - 1);
    }
}

TEST_F(InAppPurchaserTest, TheBankOfferPaysOnTheMapByFlightAndElsewhereAtOnce) {
    Boot(500);
    data().bankCoin = 3000;
    Keys::BANKCOIN.Set(3000);
    int gold = Row(12).gold;
    int opened = -1;
    iap()->hooks.openCoinbankBox = [&](bool open, int granted) { opened = open ? granted : -2; };
    // on the map: the coin flight counts it up
    iap()->BuyOK("vottle.coin.discounted");
    EXPECT_EQ(data().bankCoin, 0);
    EXPECT_EQ(Keys::BANKCOIN.Get(), 0);
    EXPECT_EQ(data().MyGold, 500 + gold);
    EXPECT_EQ(opened, gold);
    EXPECT_TRUE(WorldMapUI::instance->dailyrewardgold->gameObject->activeSelf());
    // on another screen it goes straight to the gold and the result popup's bank
    int refreshed = 0;
    iap()->hooks.resultBankCoinRefresh = [&] { ++refreshed; };
    GameManager::Instance->SetGameState(GAMESTATE::CarPort);
    Step(2);
    data().bankCoin = 3000;
    iap()->BuyOK("vottle.coin.discounted");
    EXPECT_EQ(data().MyGold, 500 + 2 * gold);
    EXPECT_EQ(Keys::MyGold.Get(), 500 + 2 * gold);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(InAppPurchaserTest, RemovingAdsTakesTheBannerAndClosesTheOffer) {
    Boot();
    Popup_Manager::INSTANCE()->Popup_Push(7);
    ASSERT_TRUE(StepUntil([] { return Popup_Manager::INSTANCE()->IsShowing(7); }, 60));
    iap()->BuyOK("ads.free.0");
    EXPECT_TRUE(data().AdsFreeChk);
    EXPECT_TRUE(Keys::addfreechk.Get());
    EXPECT_FALSE(Popup_Manager::INSTANCE()->IsShowing(7));
    EXPECT_EQ(AdStandIn::BannerUnit(), "");
    EXPECT_EQ(data().MyGold, 1000);  // nothing else is granted
    ASSERT_EQ(tokens.size(), 1u);
    // an unknown product grants nothing and reports nothing
    tokens.clear();
    iap()->BuyOK("ads.free.1");
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(data().MyGold, 1000);
}

TEST_F(InAppPurchaserTest, TheStoreSheetBuysCancelsAndFails) {
    Boot();
    OpenShop();
    auto* shop = ShopPop::instance;
    ShopItem* pack = shop->shopItems[2];  // the first coin pack
    int gold = Row(3).gold;
    // cancel: nothing is granted, and the button is free again
    shop->TakeOffer(pack);
    ASSERT_EQ(StoreStandIn::Showing(), StoreStandIn::Sheet::Confirm);
    EXPECT_EQ(StoreStandIn::ShownPrice(), InAppPurchaser::LocalePrice(ProductKind::gold_1));
    EXPECT_EQ(StoreStandIn::ShownTitle(), WorldMapUI::FormatN0(gold) + " coins");
    // a second tap while the sheet is up asks nothing more
    shop->TakeOffer(shop->shopItems[3]);
    EXPECT_EQ(StoreStandIn::ShownTitle(), WorldMapUI::FormatN0(gold) + " coins");
    StoreStandIn::PressCancel();
    EXPECT_EQ(StoreStandIn::Showing(), StoreStandIn::Sheet::None);
    EXPECT_EQ(data().MyGold, 1000);
    EXPECT_TRUE(tokens.empty());
    // a failing store: the notice, then nothing
    StoreStandIn::SetPurchasesFail(true);
    shop->TakeOffer(pack);
    StoreStandIn::PressBuy();
    EXPECT_EQ(StoreStandIn::Showing(), StoreStandIn::Sheet::Failed);
    StoreStandIn::PressCancel();
    EXPECT_EQ(data().MyGold, 1000);
    EXPECT_TRUE(tokens.empty());
    // buy: granted once, and the row acts no more this showing
    StoreStandIn::SetPurchasesFail(false);
    shop->TakeOffer(pack);
    StoreStandIn::PressBuy();
    StoreStandIn::PressBuy();
    EXPECT_EQ(data().MyGold, 1000 + gold);
    shop->TakeOffer(pack);
    EXPECT_EQ(StoreStandIn::Showing(), StoreStandIn::Sheet::None);
    EXPECT_EQ(tokens.size(), 1u);
}

}  // namespace
