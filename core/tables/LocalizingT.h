#pragma once
#include <string>

// A row of the localisation table "Table/Text".
struct LocalizingT {
    int index = 0;
    std::string kor, eng, ja, zh_TW, zh_CN, hi, ar, ru, de, pl, fr;
};
