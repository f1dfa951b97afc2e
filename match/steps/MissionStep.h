#pragma once
#include "match/steps/BaseStep.h"

// Decides after a cascade and the per-move events: match again when a cell was changed, else
// clear, fail (after the time bomb's explosion) or wait for the next move.
class MissionStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Step_Play() override;
};
