#pragma once

// A row of "7_mission": the special-mission reward of a map part.
struct MissionGold {
    int index = 0;
    int theme = 0;
    int rewardgold = 0;
    int rewardtruck = 0;
};
