#pragma once
#include "match/pieces/Item.h"

// The column piece: its burst clears its column, up and down from it.
class LineYItem : public Item {
public:
    void Brust(Complete complete) override;
    bool CheckCombine(ItemType partner) override;
    void CombineBrust(ItemType partner, Complete complete) override;
    void MissionApply() override;

private:
    engine::Routine Co_Complete(Complete complete);
};
