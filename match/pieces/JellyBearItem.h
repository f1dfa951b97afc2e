#pragma once
#include "match/pieces/Item.h"

// The bear: it climbs one cell toward its exit after each move (BearJumpStep) and counts for
// the bear goal when it is burst; at its exit it turns into an ordinary piece and counts
// nothing.
class JellyBearItem : public Item {
public:
    void Brust(Complete complete) override;
    void MissionApply() override;
};
