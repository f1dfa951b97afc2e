/*
 * Fills the package rows already placed under the grid from the package table, and hides rows
 * whose itemindex lies past the end of that table. The grid is repositioned last, once each row's
 * visibility is settled. Closing is ignored while the buttons are not live.
 */
#include "ui/popups/SpecialItemPop.h"

#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/Specialitem.h"
#include "ui/screens/WorldMapUI.h"

using engine::Transform;

void SpecialItemPop::Init() {
    auto* t = TableDataManager::Instance();
    if (t && titletxt) titletxt->SetText(t->GetLocalizeText(200));
    if (!m_Grid || !t) return;
    for (Transform* c : m_Grid->transform()->children()) {
        auto* item = c->gameObject->GetComponent<Specialitem>();
        if (!item) continue;
        bool used = item->itemindex < (int)t->m_packageitem.size();
        item->gameObject->SetActive(used);
        if (!used) continue;
        const Packageitem& p = t->m_packageitem[(size_t)item->itemindex];
        // Label 0 takes the gold and each later label the same item count, so a row with three
        // labels reads gold, count, count.
        for (size_t k = 0; k < item->itemcntlist.size(); ++k)
            if (item->itemcntlist[k])
                item->itemcntlist[k]->SetText(k == 0 ? WorldMapUI::FormatN0(p.glodcnt) : std::to_string(p.itemcnt));
        if (item->price) item->price->SetText(p.price);
    }
    m_Grid->Reposition();
}

void SpecialItemPop::ExitClick() {
    if (!ButtonsLive()) return;
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
}
