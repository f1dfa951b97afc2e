#pragma once

// A row of "11_freecoin": one step of the free-video reward cycle.
struct FreeReward {
    int index = 0;
    int cooltime = 0;  // seconds
    int type = 0;      // 0 gold, 1 booster
    int kind = 0;
    int reward = 0;
};
