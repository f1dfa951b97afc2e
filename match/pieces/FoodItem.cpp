/*
 * Keeps collecting apart from being hit: Take alone waits, plays the sound and then completes.
 */
#include "match/pieces/FoodItem.h"

#include "match/pieces/PlainItem.h"
#include "match/pieces/SpecialGoals.h"

void FoodItem::Brust(Complete complete) {
    if (complete) complete();
}

void FoodItem::Take(Complete complete) { StartCoroutine(Co_Take(std::move(complete))); }

engine::Routine FoodItem::Co_Take(Complete complete) {
    co_await engine::WaitForSeconds{TakeTime};
    PlainItem::PlaySound("object_down");
    if (complete) complete();
}

void FoodItem::MissionApply() {
    int t = (int)m_ItemType;
    if (t < (int)ItemType::Misson_Food1 || t > (int)ItemType::Misson_Food6) {
        m_MissionApplied = true;
        return;
    }
    // The food kinds and their goals must stand in the same order: Misson_Food3 has offset 2 and
    // gives StrawberryCake + 2.
    auto kind = (MissionKind)((int)MissionKind::StrawberryCake + t - (int)ItemType::Misson_Food1);
    SpecialGoals::ReportOnce(this, MissionType::Food, kind);
}
