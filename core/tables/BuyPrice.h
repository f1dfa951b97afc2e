#pragma once
#include <string>

// A row of "8_buyprice": a price in coins.
struct BuyPrice {
    int index = 0;
    std::string type;
    int typeindex = 0;
    int buyprice = 0;
};
