/*
 * Runs a shop purchase from product id to granted goods. BuyProductID looks the id up in a fixed
 * table, opens the store with a title and price, and on success passes the id to BuyOK, which
 * reports revenue and picks the goods by the product's table row. Gold and boosters then go either
 * to the open shop's hooks or straight into the game data and saved keys, so each grant is made by
 * one side. The m_Open flag lets one purchase run at a time.
 */
#include "services/store/InAppPurchaser.h"

#include <array>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/Log.h"
#include "platform/AttributionSdk.h"
#include "platform/Settings.h"
#include "platform/StoreStandIn.h"
#include "services/ads/UnifiedAdManager.h"

InAppPurchaser* InAppPurchaser::Instance = nullptr;

namespace {

using P = InAppPurchaser;
// The row number links an offer to its goods and also selects the branch in BuyOK: 2 is the
// limited offer, 3 to 8 plain coins, 9 to 11 packages, 12 the coin bank. Row 1, the ad-free offer,
// is recognised by its kind instead. An offer with a row outside these ranges would be reported
// but grant nothing.
const std::array<P::Product, 12> kProducts{{
    {ProductKind::Limited, P::kProductIDConsumable_limited, 2, 1200},
    {ProductKind::gold_1, P::kProductIDConsumable_1, 3, 1200},
    {ProductKind::gold_2, P::kProductIDConsumable_2, 4, 4800},
    {ProductKind::gold_3, P::kProductIDConsumable_3, 5, 12000},
    {ProductKind::gold_4, P::kProductIDConsumable_4, 6, 24000},
    {ProductKind::gold_5, P::kProductIDConsumable_5, 7, 60000},
    {ProductKind::gold_6, P::kProductIDConsumable_6, 8, 120000},
    {ProductKind::package_1, P::kProductIDConsumable_p1, 9, 2400},
    {ProductKind::package_2, P::kProductIDConsumable_p2, 10, 12000},
    {ProductKind::package_3, P::kProductIDConsumable_p3, 11, 36000},
    {ProductKind::gold_discount, P::kProductIDConsumable_discount, 12, 1200},
    {ProductKind::free_ads, P::kProductIDConsumable_free, 1, 3600},
}};

void Call(const std::function<void()>& f) {
    if (f) f();
}

// Gives null both when the tables are not there and when no row has this index; callers must
// check.
const ShopList* ShopRow(int index) {
    auto* t = TableDataManager::Instance();
    if (!t) return nullptr;
    for (const auto& r : t->m_ShopList)
        if (r.index == index) return &r;
    return nullptr;
}

}  // namespace

void InAppPurchaser::Awake() { Instance = this; }

void InAppPurchaser::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The result points into the constant table, so it stays valid for the whole run and may be
// captured by callbacks.
const InAppPurchaser::Product* InAppPurchaser::Find(const std::string& productId) {
    for (const auto& p : kProducts)
        if (productId == p.id) return &p;
    return nullptr;
}

std::string InAppPurchaser::GetProductId(ProductKind kind) { return GetProductId((int)kind); }

std::string InAppPurchaser::GetProductId(int kind) {
    for (const auto& p : kProducts)
        if ((int)p.kind == kind) return p.id;
    return "";
}

ProductKind InAppPurchaser::GetProductKind(const std::string& productid) {
    const Product* p = Find(productid);
    // The fallback looks the same as a real gold_1, so a caller that must tell an unknown id apart
    // should use Find.
    return p ? p->kind : ProductKind::gold_1;
}

std::string InAppPurchaser::LocalePrice(ProductKind kind) {
    auto price = StoreStandIn::LocalizedPrice(GetProductId(kind));
    // The text "null" is a marker, not a price to show: BuyProductID compares against it to fall
    // back to the shop table.
    return price && !price->empty() ? *price : "null";
}

std::string InAppPurchaser::AdjustToken(const std::string& productId) {
    auto tokens = Settings::GetStringMap("adjustProductTokens");
    auto it = tokens.find(productId);
    return it == tokens.end() ? "" : it->second;
}

std::string InAppPurchaser::Title(const std::string& productId) {
    const Product* p = Find(productId);
    if (!p) return "";
    if (p->kind == ProductKind::free_ads) return "Remove ads";
    const ShopList* row = ShopRow(p->row);
    if (!row) return p->id;
    auto* time = TimeManager::Instance();
    // Same row range and flag as the coin branch of BuyOK, so during the sale the title names the
    // sale amount.
    bool sale = time && time->supersaletimechk && p->row >= 3 && p->row <= 8;
    std::string digits = std::to_string(sale ? row->salegold : row->gold), coins;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is still to come: for "12000" that
        // is at i = 2, with 3 left, giving "12,000".
        if (i > 0 && (digits.size() - i) % 3 == 0) coins += ',';
        coins += digits[i];
    }
    coins += " coins";
    if (p->row >= 9 && p->row <= 11) return "Package: " + coins + " and boosters";
    if (p->kind == ProductKind::gold_discount) return "Coin bank: " + coins;
    return coins;
}

bool InAppPurchaser::BuyProductID(const std::string& productId, std::function<void(bool)> done) {
    const Product* p = Find(productId);
    if (!p || m_Open) return false;
    std::string price = LocalePrice(p->kind);
    // With no store price, the sheet shows the shop table's own price text, or none if the row is
    // missing too.
    if (price == "null") {
        const ShopList* row = ShopRow(p->row);
        price = row ? row->price : "";
    }
    // Set before the store is called, so an answer that comes at once still ends with the flag
    // cleared.
    m_Open = true;
    std::string id = p->id;
    StoreStandIn::Purchase(id, Title(id), price, [this, id, done](bool purchased) {
        // Cleared before the grant and the callback, so either of them can already start another
        // purchase.
        m_Open = false;
        if (purchased) BuyOK(id);
        if (done) done(purchased);
    });
    return true;
}

void InAppPurchaser::GrantGold(int gold) {
    // The open shop stores the gold itself, so this path must return; going on would add the
    // amount twice.
    if (hooks.shopActive && hooks.shopActive() && hooks.shopGoldSetting) {
        hooks.shopGoldSetting(gold);  // stores it and counts the shop's label up
        return;
    }
    auto* gm = GameManager::Instance;
    if (!gm) return;
    gm->m_GameData.MyGold += gold;
    Keys::MyGold.Set(gm->m_GameData.MyGold);
    Call(hooks.goldChanged);
}

void InAppPurchaser::GrantBoosters(int i1, int i2, int i3, int i4) {
    if (hooks.shopActive && hooks.shopActive() && hooks.shopCashItemSetting) {
        hooks.shopCashItemSetting(i1, i2, i3, i4);
    } else if (auto* gm = GameManager::Instance) {
        auto& cnt = gm->m_GameData.MyItemCnt;
        // The saved list may be shorter than the number of boosters; missing entries start at 0 so
        // the indexing below stays in range.
        if (cnt.size() < (size_t)GameData::kBoosters) cnt.resize(GameData::kBoosters, 0);
        const int add[GameData::kBoosters] = {i1, i2, i3, i4};
        for (int i = 0; i < GameData::kBoosters; ++i) {
            cnt[(size_t)i] += add[i];
            Keys::MyItem(i).Set(cnt[(size_t)i]);
        }
    }
    // Unlike goldChanged, this is called on both paths, so the booster buttons also refresh after
    // a grant through the shop.
    Call(hooks.boostersChanged);
}

void InAppPurchaser::BuyOK(const std::string& itemid) {
    const Product* p = Find(itemid);
    if (!p) {
        engine::Log::Warning("BuyOK: no offer \"" + itemid + "\"");
        return;
    }
    auto* gm = GameManager::Instance;
    auto report = [p] {
        engine::Log::Info(std::string("purchase ") + p->id + ": revenue " + std::to_string(p->revenue) + " KRW");
        AttributionSdk::TrackRevenue(AdjustToken(p->id), p->revenue, "KRW");
    };
    // Handled before the table lookup, since this offer needs no row. The saved key is set even
    // when there is no GameManager to hold the flag.
    if (p->kind == ProductKind::free_ads) {
        if (gm) gm->m_GameData.AdsFreeChk = true;
        Keys::addfreechk.Set(true);
        if (auto* ads = UnifiedAdManager::instance) ads->DestroyAllBanner();
        Call(hooks.shopRestoreSetting);
        Call(hooks.closeAdFreeIfActive);
        report();
        return;
    }
    report();
    const ShopList* row = ShopRow(p->row);
    if (!row || !gm) {
        engine::Log::Error(std::string("BuyOK: the shop table has no row for ") + p->id);
        return;
    }
    GameData& d = gm->m_GameData;
    if (p->row == 2) {
        d.limitedCoinBuyCheck = true;
        Keys::LimitedCoin.Set(true);
        Call(hooks.shopLimitedCoinCheck);
        GrantGold(row->gold);
        Call(hooks.hideLimitedIcon);
    } else if (p->row >= 3 && p->row <= 8) {
        auto* time = TimeManager::Instance();
        GrantGold(time && time->supersaletimechk ? row->salegold : row->gold);
    } else if (p->row >= 9 && p->row <= 11) {
        GrantGold(row->gold);
        GrantBoosters(row->item1, row->item2, row->item3, row->item4);
    } else if (p->row == 12) {
        // Buying empties the bank, but the gold granted is the row's fixed amount, not what the
        // bank had collected.
        d.bankCoin = 0;
        Keys::BANKCOIN.Set(0);
        // On the world map the map's hook receives the amount; everywhere else, or with that hook
        // unset, the gold is stored here and the labels and result popup are told.
        if (GameManager::EqualCurrentGameState(GAMESTATE::WorldMap) && hooks.mapGoldSetting) {
            hooks.mapGoldSetting(row->gold);
            Call(hooks.mapBankCoinRefresh);
        } else {
            d.MyGold += row->gold;
            Keys::MyGold.Set(d.MyGold);
            Call(hooks.goldChanged);
            Call(hooks.resultBankCoinRefresh);
        }
        if (hooks.openCoinbankBox) hooks.openCoinbankBox(true, row->gold);
    }
}
