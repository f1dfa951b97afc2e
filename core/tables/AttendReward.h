#pragma once

// A row of "14_attendReward": one attendance day.
struct AttendReward {
    int index = 0;
    int reward = 0;
    int count = 0;
};
