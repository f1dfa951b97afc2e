#pragma once

// A row of "4_daily_reward".
struct DailyReward {
    int index = 0;
    int type = 0;
    int reward1 = 0;
    int reward2 = 0;
};
