#pragma once
#include "match/pieces/Item.h"

// The donut: a goal piece that a match beside it or a blast clears.
class DonutItem : public Item {
public:
    void Brust(Complete complete) override;
    void MissionApply() override;
};
