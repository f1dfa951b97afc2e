#pragma once

// The shop's offers, in the order the coin shop's rows name them (row index − 2).
enum class ProductKind : int {
    Limited = 0,
    gold_1 = 1,
    gold_2 = 2,
    gold_3 = 3,
    gold_4 = 4,
    gold_5 = 5,
    gold_6 = 6,
    package_1 = 7,
    package_2 = 8,
    package_3 = 9,
    gold_discount = 10,
    free_ads = 100,
};
