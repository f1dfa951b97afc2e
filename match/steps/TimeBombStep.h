#pragma once
#include "match/steps/BaseStep.h"

class Board;

// First per-move step: a time bomb whose count has run out marks the stage as failing.
class TimeBombStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    Board* board = nullptr;
    void Step_Play() override;
};
