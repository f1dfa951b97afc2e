#pragma once
#include "match/steps/BaseStep.h"

// The board is idle and the player may move: a board without a move is reshuffled, the
// stage's focus cells pulse on the first wait, a hint is offered after 5 idle seconds and the
// gravity arrows replay every 8 seconds on stages with drop directions of their own.
class WaitStep : public BaseStep {
public:
    using BaseStep::BaseStep;

    static constexpr float HintDelay = 5.f;
    static constexpr float GravityRepeat = 8.f;

    bool focuscheck = true;
    float hinttime = 0;
    float GravityShowTime = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
