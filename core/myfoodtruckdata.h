#pragma once
#include <vector>

#include "core/Mytruck.h"

// The truck collection, stored as JSON under "myfoodtruckdata".
struct myfoodtruckdata {
    std::vector<Mytruck> gradelist;
    int m_MyFoodTruckGrade = 0;

    bool operator==(const myfoodtruckdata&) const = default;
};
