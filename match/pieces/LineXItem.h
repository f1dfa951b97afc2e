#pragma once
#include "match/pieces/Item.h"

// The row piece: its burst clears its row, left and right of it.
class LineXItem : public Item {
public:
    void Brust(Complete complete) override;
    bool CheckCombine(ItemType partner) override;
    void CombineBrust(ItemType partner, Complete complete) override;
    void MissionApply() override;

private:
    engine::Routine Co_Complete(Complete complete);
};
