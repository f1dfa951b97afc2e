/*
 * Runs the coin bank popup: Init shows the savings and the closed box, BuyClick starts the
 * purchase once the bank is full, and OpenCoinbankBox switches to the opened view and counts the
 * gold up. The count-up is a coroutine that holds touch off until it finishes, and m_Bought stops
 * a second purchase until the next Init.
 */
#include "ui/popups/CoinBankPop.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "services/store/InAppPurchaser.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/ShopLinks.h"
#include "ui/screens/WorldMapUI.h"

namespace {
std::string Row(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
// the store's price of a product, else the shop table's
std::string Price(ProductKind kind, int tableRow) {
    // A "null" price sends the lookup to the shop table, matched by its index field and not by
    // position; no match gives an empty text.
    std::string p = InAppPurchaser::LocalePrice(kind);
    if (p != "null") return p;
    if (auto* t = TableDataManager::Instance())
        for (const auto& r : t->m_ShopList)
            if (r.index == tableRow) return r.price;
    return "";
}
constexpr int kCountFrames = 10;
}  // namespace

void CoinBankPop::Init() {
    m_Bought = false;
    auto* gm = GameManager::Instance;
    int coins = gm ? gm->m_GameData.bankCoin : 0;
    bool full = coins >= kBankMax;
    if (titleLabel) titleLabel->SetText(Row(365));
    if (bankCoinLabel) bankCoinLabel->SetText(WorldMapUI::BankText(coins));
    if (description) description->SetText(Row(full ? 366 : 367));
    if (bankCoinCover) bankCoinCover->SetActive(!full);
    if (originPrice) originPrice->SetText("[s]" + Price(ProductKind::package_1, 9) + "[/s]");
    if (discountedPrice) discountedPrice->SetText(Price(ProductKind::gold_discount, 12));
    OpenCoinbankBox(false);
}

// Coins passed as granted must already be in MyGold, because the count starts from gold - granted.
void CoinBankPop::OpenCoinbankBox(bool open, int granted) {
    if (closedContent) closedContent->SetActive(!open);
    if (openedContent) openedContent->SetActive(open);
    auto* gm = GameManager::Instance;
    int gold = gm ? gm->m_GameData.MyGold : 0;
    if (open && bankCoinLabel && gm) bankCoinLabel->SetText(WorldMapUI::BankText(gm->m_GameData.bankCoin));
    // A new call ends a running count-up first, so two never write moneyLabel together.
    StopAllCoroutines();
    m_CountingUp = false;
    // only coins that really arrived count up, by what arrived
    if (!open || granted <= 0 || !gameObject->activeInHierarchy()) {
        if (moneyLabel) {
            moneyLabel->SetText(WorldMapUI::FormatN0(gold));
            moneyLabel->SetFontSize(30);
        }
        return;
    }
    if (moneyLabel) moneyLabel->SetFontSize(40);
    if (auto* s = SoundManager::Instance()) s->PlayEffect("coin");
    // Rounding up keeps the count to ten frames at most: 1234 granted gives step 124 and 10 steps,
    // 3 granted gives step 1 and 3 steps.
    int step = (granted + kCountFrames - 1) / kCountFrames;
    m_CountingUp = true;
    if (gm) gm->m_isTouch = false;
    StartCoroutine(Co_CountUp(gold - granted, step, (granted + step - 1) / step));
}

engine::Routine CoinBankPop::Co_CountUp(int from, int step, int steps) {
    co_await engine::WaitForSeconds{0.1f};
    for (int i = 1; i <= steps; ++i) {
        if (moneyLabel) moneyLabel->SetText(WorldMapUI::FormatN0(from + step * i));
        co_await engine::NextFrame{};
    }
    auto* gm = GameManager::Instance;
    if (moneyLabel) {
        // Writes the exact total, since rounded steps can overshoot: 10 steps of 124 add 1240 for
        // 1234 granted.
        moneyLabel->SetText(WorldMapUI::FormatN0(gm ? gm->m_GameData.MyGold : 0));
        moneyLabel->SetFontSize(30);
    }
    m_CountingUp = false;
    if (gm) gm->m_isTouch = true;
}

void CoinBankPop::BuyClick() {
    auto* gm = GameManager::Instance;
    auto* iap = InAppPurchaser::Instance;
    // The purchase needs a full bank, the same limit by which Init hides the cover.
    if (!ButtonsLive() || m_Bought || !iap || !gm || gm->m_GameData.bankCoin < kBankMax) return;
    iap->BuyProductID(InAppPurchaser::kProductIDConsumable_discount, [this](bool bought) { m_Bought = m_Bought || bought; });
}

void CoinBankPop::BackButtonClick() {
    if (!ButtonsLive()) return;
    auto* closer = GetComponent<Child_Pop>();
    if (!closer) return;
    // The action is set before the close starts, so Child_Pop finds it when the clip ends; over
    // popup 18 it asks for the "Result" banner.
    if (Popup_Manager::INSTANCE()->IsShowing(18))
        closer->completeAction = [] {
            if (ShopLinks::Get().showBanner) ShopLinks::Get().showBanner("Result");
        };
    closer->MoveToTop();
}
