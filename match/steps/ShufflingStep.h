#pragma once
#include "match/steps/BaseStep.h"

// The board is being reshuffled: entering it puts the stage into the state Shuffling, whose
// routine ends the step (back to Playing, or a failed stage).
class ShufflingStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Step_Play() override;
};
