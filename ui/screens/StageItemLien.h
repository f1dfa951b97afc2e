#pragma once
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "ui/screens/StageData.h"

class StageItem;

// One row of stage buttons, reused by the list for whichever stages it stands at.
class StageItemLien : public engine::Behaviour {
public:
    std::vector<StageItem*> Items;

    int ItemCount() const { return (int)Items.size(); }
    // record i to button i while they last, none to the rest; the row shows only when its
    // last button got a record (no records: the row is off)
    void Init(const std::vector<std::shared_ptr<StageData>>& records);
    StageItem* FindStageToStageIndex(int n) const;
};
