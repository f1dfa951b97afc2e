#pragma once
#include "match/pieces/Item.h"

// The cross piece: its burst clears both diagonals through its cell.
class LineCItem : public Item {
public:
    void Brust(Complete complete) override;
    bool CheckCombine(ItemType partner) override;
    void CombineBrust(ItemType partner, Complete complete) override;
    void MissionApply() override;

private:
    engine::Routine Co_Complete(Complete complete);
};
