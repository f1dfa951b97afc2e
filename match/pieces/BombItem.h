#pragma once
#include "match/pieces/Item.h"

// The bomb: a blast of range 1 around its cell; swapped with a line, cross or bomb piece it
// runs the bigger blasts.
class BombItem : public Item {
public:
    void Brust(Complete complete) override;
    bool CheckCombine(ItemType partner) override;
    void CombineBrust(ItemType partner, Complete complete) override;
    void MissionApply() override;
};
