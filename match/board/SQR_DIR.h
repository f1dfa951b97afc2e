#pragma once
#include "core/JsonMapper.h"

// The eight neighbour directions of a cell; the board's y grows downward.
enum class SQR_DIR : int {
    NONE = 0,
    TOP = 1,          // (x, y-1)
    BOTTOM = 2,       // (x, y+1)
    LEFT = 3,         // (x-1, y)
    RIGHT = 4,        // (x+1, y)
    TOPRIGHT = 5,     // (x+1, y-1)
    TOPLEFT = 6,      // (x-1, y-1)
    BOTTOMLEFT = 7,   // (x-1, y+1)
    BOTTOMRIGHT = 8,  // (x+1, y+1)
};
QJSON_ENUM(SQR_DIR, NONE, TOP, BOTTOM, LEFT, RIGHT, TOPRIGHT, TOPLEFT, BOTTOMLEFT, BOTTOMRIGHT)
