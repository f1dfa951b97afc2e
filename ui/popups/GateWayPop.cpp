/*
 * Sells an unlock for gold. Init loads the price and clears the one-purchase guard; UnlockClick
 * compares that price with the player's gold, then takes and stores the gold, raises unclokgoldchk
 * on the GameManager and closes. The popup opens no gateway itself: the raised flag is all it
 * leaves behind.
 */
#include "ui/popups/GateWayPop.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/WorldMapUI.h"

namespace {
std::string Row(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
constexpr int kGatewayPriceRow = 13, kShopPopup = 2;
}  // namespace

void GateWayPop::Init() {
    m_Unlocked = false;
    if (title) title->SetText(Row(11));
    if (info1) info1->SetText(Row(12));
    if (info2) info2->SetText(Row(13));
    if (btn) btn->SetText(Row(14));
    unlockgold = 0;
    // The size is tested before the row is read; a table of 13 rows or fewer leaves the price at
    // 0.
    if (auto* t = TableDataManager::Instance(); t && (int)t->m_buyprice.size() > kGatewayPriceRow)
        unlockgold = t->m_buyprice[kGatewayPriceRow].buyprice;
    if (needgold) needgold->SetText(std::to_string(unlockgold));
    MyGoldSetting();
}

void GateWayPop::MyGoldSetting() {
    auto* gm = GameManager::Instance;
    if (mygold && gm) mygold->SetText(WorldMapUI::FormatN0(gm->m_GameData.MyGold));
}

void GateWayPop::UnlockClick() {
    auto* gm = GameManager::Instance;
    // m_Unlocked stays set until the next Init, so a second tap during the closing move cannot
    // take the gold again.
    if (!ButtonsLive() || m_Unlocked || !gm) return;
    GameData& d = gm->m_GameData;
    // Gold equal to the price is enough. The shop branch returns with m_Unlocked still false, so
    // the player can try again after coming back.
    if (d.MyGold < unlockgold) {
        Popup_Manager::INSTANCE()->Popup_Push(kShopPopup);
        return;
    }
    m_Unlocked = true;
    if (auto* s = SoundManager::Instance()) s->PlayEffect("buy");
    d.MyGold -= unlockgold;
    Keys::MyGold.Set(d.MyGold);
    if (auto* map = WorldMapUI::instance) map->GoldRefresh();
    gm->unclokgoldchk = true;
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}

void GateWayPop::BackButtonClick() {
    if (!ButtonsLive()) return;
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}
