#pragma once
#include <string>

// A row of "13_freeBox": a prize of the reward box.
struct FreeBox {
    int index = 0;
    int type = 0;  // 0 gold, 1 booster, 2 moves
    std::string kind;
    int reward = 0;
    int rate1 = 0;
    int rate2 = 0;
    int accumulateRate1 = 0;  // not in the file: running sums of the draw
    int accumulateRate2 = 0;
};
