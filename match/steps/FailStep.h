#pragma once
#include "match/steps/BaseStep.h"

// The stage has failed; the step stays current until a continue sets Playing again.
class FailStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Step_Play() override;
};
