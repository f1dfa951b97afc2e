/*
 * Fills the items already standing under the grid from the free-video table and marks the step the
 * cycle gives next. Items and rows are paired by child order. The stored index is only read, so
 * opening the list does not move the cycle on.
 */
#include "ui/popups/FreeRewardPop.h"

#include "core/GameManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/FreeRewarditem.h"

namespace {
std::string Row(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
}  // namespace

void FreeRewardPop::Init() {
    if (titletxt) titletxt->SetText(Row(197));
    if (rewardinfo) rewardinfo->SetText(Row(198));
    auto* t = TableDataManager::Instance();
    auto* gm = GameManager::Instance;
    if (!t || !m_Grid) return;
    const auto& rows = t->m_FreeRewardlist;
    int n = (int)rows.size();
    // The n > 0 test keeps the remainder from dividing by zero. With 6 rows, a stored 8 marks row
    // 2.
    int now = gm && n > 0 ? ((gm->m_GameData.FreeRewardnowindex % n) + n) % n : 0;
    auto children = m_Grid->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        auto* item = children[i]->gameObject->GetComponent<FreeRewarditem>();
        if (!item) continue;
        bool used = (int)i < n;
        // Set both ways on each opening, so an item switched off for a short table comes back when
        // there is a row for it.
        item->gameObject->SetActive(used);
        if (!used) continue;
        const FreeReward& row = rows[i];
        item->itemindex = (int)i;
        bool next = (int)i == now;
        if (item->listindex) {
            item->listindex->SetText(std::to_string(i + 1));
            item->listindex->SetFontSize(next ? 30 : 24);
        }
        if (item->nowreward) item->nowreward->gameObject->SetActive(next);
        if (item->rewarditem) {
            // boosters show their booster picture; gold its pile by the row's kind
            item->rewarditem->SetSpriteName((row.type == 1 ? "c_item_0" : "gold_0") + std::to_string(row.kind));
            item->rewarditem->MakePixelPerfect();
            float h = item->rewarditem->height();
            // Scales to overrideHeight with the proportions kept: 80 by 120 becomes 40 by 60 at
            // height 60. A height of zero is left alone, as it would be the divisor.
            if (h > 0)
                item->rewarditem->SetDimensions(item->rewarditem->width() * item->overrideHeight / h,
                                                (float)item->overrideHeight);
        }
        if (item->rewarditemcount) item->rewarditemcount->SetText(std::to_string(row.reward));
    }
    // Comes after the items are switched on or off, so that the layout and then the scroll
    // position work from the final set.
    m_Grid->Reposition();
    if (m_scrollview) m_scrollview->ResetPosition();
}

void FreeRewardPop::OkClick() {
    if (!ButtonsLive()) return;
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}
