#pragma once
#include <vector>

#include "core/JsonMapper.h"

// Which row of the tree-blocker weights a stage uses.
enum class S_TreeSettingType : int {
    Basic = 0,
    Easy = 1,
    Normal = 2,
    Hard = 3,
    Last_Test = 4,
};
QJSON_ENUM(S_TreeSettingType, Basic, Easy, Normal, Hard, Last_Test)

// Weights of what a tree blocker drops: one row per setting, one column per outcome.
struct S_TreeData {
    static constexpr int Rows = 5;
    static constexpr int Outcomes = 15;

    std::vector<std::vector<int>> List_Prob = std::vector<std::vector<int>>(Rows, std::vector<int>(Outcomes, 0));
    std::vector<int> total;  // not written: filled by InitTotal

    void InitTotal();
    bool HasShape() const;

    QJSON_FIELDS(List_Prob)
};
