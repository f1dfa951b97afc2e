/*
 * Fills the sale popup from the localisation table and the shop row with index 3. The button buys
 * nothing here; it just sends the popup off through Child_Pop.
 */
#include "ui/popups/SuperSale.h"

#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/popups/Child_Pop.h"
#include "ui/screens/WorldMapUI.h"

void SuperSale::Init() {
    auto* t = TableDataManager::Instance();
    // Without a table the texts come out empty and both amounts stay 0, but Init still runs
    // through.
    auto row = [t](int r) { return t ? t->GetLocalizeText(r) : std::string(); };
    if (title) title->SetText(row(15));
    if (info) info->SetText(row(17));
    if (Button) Button->SetText(row(146));
    // the first coin pack shows what the sale gives
    int gold = 0, sale = 0;
    if (t)
        for (const auto& r : t->m_ShopList)
            if (r.index == 3) gold = r.gold, sale = r.salegold;
    if (beforeprice) beforeprice->SetText(row(134) + " [s]" + WorldMapUI::FormatN0(gold) + "[/s]");
    if (saleprice) saleprice->SetText(row(133));
    if (goldlabel) goldlabel->SetText(WorldMapUI::FormatN0(sale));
}

void SuperSale::buybuttonclick() {
    if (!ButtonsLive()) return;
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}
