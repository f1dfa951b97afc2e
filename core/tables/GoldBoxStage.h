#pragma once

// A row of "2_goldbox": the gold box on a stage of the map.
struct GoldBoxStage {
    int index = 0;
    int stage = 0;
    int gold = 0;
};
