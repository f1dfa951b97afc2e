#pragma once
#include "match/steps/BaseStep.h"

class Board;

// Every chameleon takes another colour; the step waits for the changes to end.
class ChameleonStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    Board* board = nullptr;
    int AnimCnt = 0;

    void Step_Init() override { AnimCnt = 0; }
    void Step_Play() override;
    void Step_Process() override;
};
