#pragma once
#include <string>

// A row of "12_specialitem": a special package.
struct Packageitem {
    int index = 0;
    int itemcnt = 0;
    int glodcnt = 0;
    std::string price;
};
