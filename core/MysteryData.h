#pragma once
#include <vector>

#include "core/JsonMapper.h"

// Which row of the mystery weights a stage uses.
enum class MysterySettingType : int {
    Mystery_Basic = 0,
    Mystery_Easy = 1,
    Mystery_Normal = 2,
    Mystery_Hard = 3,
    Mystery_Candy = 4,
    Mystery_Special = 5,
    Mystery_Icecream = 6,
    Mystery_IceCreamCreator = 7,
    Mystery_Bear = 8,
    Mystery_Last_Test = 9,
};
QJSON_ENUM(MysterySettingType, Mystery_Basic, Mystery_Easy, Mystery_Normal, Mystery_Hard, Mystery_Candy,
           Mystery_Special, Mystery_Icecream, Mystery_IceCreamCreator, Mystery_Bear, Mystery_Last_Test)

// Weights of what a mystery piece turns into: one row per setting, one column per outcome.
struct MysteryData {
    static constexpr int Rows = 10;
    static constexpr int Outcomes = 21;

    std::vector<std::vector<int>> List_Prob = std::vector<std::vector<int>>(Rows, std::vector<int>(Outcomes, 0));
    // not written: filled by InitTotal
    std::vector<int> total;
    std::vector<int> totalonlyItem;  // the outcomes that make a piece and no panel

    void InitTotal();
    // the file holds Rows rows of Outcomes weights
    bool HasShape() const;

    QJSON_FIELDS(List_Prob)
};
