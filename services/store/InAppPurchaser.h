#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "services/store/ProductKind.h"

// Names the shop's offers and grants their goods. An offer taken in the coin shop, the
// ad-free offer or the coin bank goes through the store (BuyProductID: the platform store's
// confirmation, simulated on this build); a completed purchase calls BuyOK, which reports the
// revenue to attribution and grants the goods of the offer's "5_store" row.
//
// The goods go to the saved data whether or not the shop is open; the screens that show them
// hear of it through the hooks (bound by the scene; unset ones do nothing).
class InAppPurchaser : public engine::Behaviour {
public:
    static InAppPurchaser* Instance;

    static constexpr const char* kProductIDConsumable_limited = "vottle.coin.limited";
    static constexpr const char* kProductIDConsumable_1 = "brindela.coin.1";
    static constexpr const char* kProductIDConsumable_2 = "brindela.coin.2";
    static constexpr const char* kProductIDConsumable_3 = "brindela.coin.3";
    static constexpr const char* kProductIDConsumable_4 = "brindela.coin.4";
    static constexpr const char* kProductIDConsumable_5 = "brindela.coin.5";
    static constexpr const char* kProductIDConsumable_6 = "brindela.coin.6";
    static constexpr const char* kProductIDConsumable_p1 = "package_2200";
    static constexpr const char* kProductIDConsumable_p2 = "package2_11000";
    static constexpr const char* kProductIDConsumable_p3 = "package3_33000";
    static constexpr const char* kProductIDConsumable_discount = "vottle.coin.discounted";
    static constexpr const char* kProductIDConsumable_free = "ads.free.0";

    struct Product {
        ProductKind kind;
        const char* id;
        int row;      // the "5_store" row of its goods
        int revenue;  // KRW reported with its attribution event
    };
    static const Product* Find(const std::string& productId);  // exact, case-sensitive; null if none

    static std::string GetProductId(ProductKind kind);  // "" outside the table
    static std::string GetProductId(int kind);
    static ProductKind GetProductKind(const std::string& productid);  // gold_1 outside the table
    // the store's localised price text, "null" when the catalogue has none
    static std::string LocalePrice(ProductKind kind);
    // the configured attribution token of a product ("" when none)
    static std::string AdjustToken(const std::string& productId);

    struct Hooks {
        std::function<bool()> shopActive;                   // the coin shop (2) is up
        std::function<void(int)> shopGoldSetting;           // ShopPop::GoldSetting
        std::function<void(int, int, int, int)> shopCashItemSetting;  // ShopPop::CashItemSetting
        std::function<void()> shopLimitedCoinCheck;         // ShopPop::LimitedCoinCheck
        std::function<void()> shopRestoreSetting;           // ShopPop::RestoreSetting
        std::function<void()> closeAdFreeIfActive;          // the ad-free offer (7) closes if it is up
        std::function<void()> hideLimitedIcon;              // the map's limited-offer icon
        std::function<void()> goldChanged;                  // gold changed outside the shop: labels
        std::function<void()> boostersChanged;              // booster counts changed: HUD buttons
        std::function<void(int)> mapGoldSetting;            // WorldMapUI::GoldSetting
        std::function<void()> mapBankCoinRefresh;           // WorldMapUI::BankCoinRefresh
        std::function<void()> resultBankCoinRefresh;        // GameResultPop::BankCoinRefresh
        std::function<void(bool, int)> openCoinbankBox;     // CoinBankPop::OpenCoinbankBox(open, gold granted)
    };
    Hooks hooks;

    // Takes an offer: the store's confirmation with the offer's name and price; BuyOK once
    // it is bought. Refused (false) for an unknown product or while a purchase is open.
    // done (if given) hears whether it was bought, after the grant.
    bool BuyProductID(const std::string& productId, std::function<void(bool bought)> done = {});
    // what the store's sheet names the offer ("2,500 coins")
    static std::string Title(const std::string& productId);
    bool PurchaseOpen() const { return m_Open; }

    // the goods of a bought offer (once per purchase)
    void BuyOK(const std::string& itemid);

    void Awake() override;
    void OnDestroy() override;

private:
    void GrantGold(int gold);
    void GrantBoosters(int i1, int i2, int i3, int i4);
    bool m_Open = false;
};
