#pragma once
#include "match/pieces/Item.h"

// A food piece (six kinds): collected only when it rests on a food exit (BaseStep::CheckFood),
// where it counts for its food goal. A hit does nothing to it and completes at once.
class FoodItem : public Item {
public:
    void Brust(Complete complete) override;
    void Take(Complete complete) override;
    void MissionApply() override;

    static constexpr float TakeTime = 0.5f;

private:
    engine::Routine Co_Take(Complete complete);
};
