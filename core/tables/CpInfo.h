#pragma once
#include <string>

// A row of "10_cp".
struct CpInfo {
    std::string num;
    int value = 0;
};
