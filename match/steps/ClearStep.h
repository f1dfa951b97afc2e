#pragma once
#include "match/steps/BaseStep.h"

// Every goal is done. From Playing the stage goes into bonus time; during bonus time the step
// just stays current, which the bonus-time routine watches for.
class ClearStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Step_Play() override;
};
