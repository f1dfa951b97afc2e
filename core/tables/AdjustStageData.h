#pragma once
#include <string>

// A row of "16_adjust_stage": the attribution event sent when a stage ends.
struct AdjustStageData {
    int stage = 0;
    std::string token;
};
