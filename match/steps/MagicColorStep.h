#pragma once
#include "match/steps/BaseStep.h"

// The piece on every magic-colour cell spins into another colour; the step waits for the spins.
class MagicColorStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    int AnimCnt = 0;

    // a stage left while spins ran must not leave the count up for the next one
    void Step_Init() override { AnimCnt = 0; }
    void Step_Play() override;
    void Step_Process() override;
};
