#pragma once
#include <string>

// A row of "5_store": an offer of the coin shop.
struct ShopList {
    int index = 0;
    int saletype = 0;
    std::string price;  // the price label
    int gold = 0;
    int salegold = 0;
    int item1 = 0;
    int item2 = 0;
    int item3 = 0;
    int item4 = 0;
};
