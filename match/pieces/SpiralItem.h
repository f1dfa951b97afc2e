#pragma once
#include "match/pieces/Item.h"

// The spiral: a goal piece that a match beside it or a blast clears.
class SpiralItem : public Item {
public:
    void Brust(Complete complete) override;
    void MissionApply() override;
};
