#pragma once
#include "match/pieces/PlainItem.h"

// The rainbow. Until its colour abilities land it bursts as a plain piece does and combines
// with nothing, so a swap onto it is an ordinary swap; it still reports its goal.
class RainbowItem : public PlainItem {
public:
    void MissionApply() override;
};
