/*
 * Shows the ad-removal offer, starts its purchase and closes it. Init re-arms the offer on each
 * showing; BuyClick hands the store a callback that sets m_Bought, which blocks further purchases
 * until the next Init.
 */
#include "ui/popups/AD_Free.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "services/store/InAppPurchaser.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/Popup_Manager.h"

namespace {
std::string Row(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
}  // namespace

void AD_Free::Init() {
    m_Bought = false;
    if (title) title->SetText(Row(2));
    if (Ad_Free_info) Ad_Free_info->SetText(Row(3));
    // LocalePrice answers the text "null" when it has no price; the button then shows row 4.
    std::string price = InAppPurchaser::LocalePrice(ProductKind::free_ads);
    if (btn_label) btn_label->SetText(price != "null" ? price : Row(4));
}

void AD_Free::BuyClick() {
    auto* iap = InAppPurchaser::Instance;
    if (!ButtonsLive() || m_Bought || !iap) return;
    // The OR keeps a success: a later failed answer cannot reopen the offer.
    iap->BuyProductID(InAppPurchaser::kProductIDConsumable_free, [this](bool bought) { m_Bought = m_Bought || bought; });
}

void AD_Free::EXitClick() {
    if (!ButtonsLive()) return;
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
    auto* gm = GameManager::Instance;
    auto* pm = Popup_Manager::INSTANCE();
    // With playquitchk set in the ThreeMatch state, closing also ends the game through the hook.
    if (gm && gm->playquitchk && GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch) && pm->hooks.endGame)
        pm->hooks.endGame();
}

void AD_Free::Adfreeinapp() {
    if (auto* gm = GameManager::Instance) gm->m_add_displaychk = true;
    Keys::addfreechk.Set(true);
}
