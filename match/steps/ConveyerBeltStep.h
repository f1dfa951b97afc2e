#pragma once
#include <vector>

#include "match/steps/BaseStep.h"

class IConveyerBelt;

// Every belt moves its pieces one cell along; the step waits for the moves to end.
class ConveyerBeltStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    int MoveCnt = 0;

    void Step_Init() override { MoveCnt = 0; }
    void Step_Play() override;
    void Step_Process() override;

private:
    std::vector<IConveyerBelt*> Belts() const;
};
