#pragma once
#include "match/steps/BaseStep.h"

// Ice cream grows onto a neighbouring ordinary piece every so many moves in which no ice
// cream was hit; at most one block grows per move.
class IceCreamStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    int IceCream_Interval = 0;
    int IceCreamCreator_Interval = 0;

    void Step_Init() override;
    void Step_Play() override;

private:
    void Grow();
};
