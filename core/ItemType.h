#pragma once
#include "core/JsonMapper.h"

// Piece kinds; the values are stored in stage files.
enum class ItemType : int {
    None = -1,
    Normal = 0,
    Butterfly = 1,
    Line_X = 2,
    Line_Y = 3,
    Line_C = 4,
    Bomb = 5,
    Rainbow = 6,
    CondItem_Last = 7,  // end of the match-made kinds; no piece has it
    Donut = 20,
    Spiral = 21,
    JellyBear = 22,
    TimeBomb = 23,
    Mystery = 30,
    Chameleon = 31,
    JellyMon = 35,
    Ghost = 36,
    Key = 40,
    BonusCross = 90,
    BonusBomb = 91,
    Misson_Food1 = 100,
    Misson_Food2 = 101,
    Misson_Food3 = 102,
    Misson_Food4 = 103,
    Misson_Food5 = 104,
    Misson_Food6 = 105,
};
QJSON_ENUM(ItemType, None, Normal, Butterfly, Line_X, Line_Y, Line_C, Bomb, Rainbow, CondItem_Last, Donut, Spiral,
           JellyBear, TimeBomb, Mystery, Chameleon, JellyMon, Ghost, Key, BonusCross, BonusBomb, Misson_Food1,
           Misson_Food2, Misson_Food3, Misson_Food4, Misson_Food5, Misson_Food6)
