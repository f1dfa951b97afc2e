#pragma once
#include <vector>

#include "match/steps/BaseStep.h"

class Board;
class Item;

// Every bear moves one cell toward its exit, trading places with the piece there; a bear at
// its exit becomes an ordinary piece of its colour. The step waits for the jumps.
class BearJumpStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    std::vector<Item*> Bears;  // bears already moved in this step
    int JumpCnt = 0;
    Board* board = nullptr;
    Board* top_board = nullptr;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;

    // every bear on the board becomes an ordinary piece of its colour (no goal is counted)
    static void ReplaceBear(MatchManager* mm);
    // one bear replaced; its cell is flagged, so a line it completes is matched
    static void ReplaceBear(Board* cell);

private:
    void Jump(Board* bearCell, Board* exitCell);
};
