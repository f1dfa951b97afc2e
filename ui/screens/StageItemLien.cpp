/*
 * Hands records to a row's buttons by position and finds a button by its stage number with a
 * linear search.
 */
#include "ui/screens/StageItemLien.h"

#include "engine/GameObject.h"
#include "ui/screens/StageItem.h"

void StageItemLien::Init(const std::vector<std::shared_ptr<StageData>>& records) {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i]) Items[i]->Init(i < records.size() ? records[i] : nullptr);
    gameObject->SetActive(!Items.empty() && records.size() >= Items.size() && records[Items.size() - 1]);
}

// Buttons without a record are passed over.
StageItem* StageItemLien::FindStageToStageIndex(int n) const {
    for (StageItem* item : Items)
        if (item && item->StageData && item->StageData->StageNum == n) return item;
    return nullptr;
}
