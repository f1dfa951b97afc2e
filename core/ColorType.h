#pragma once
#include "core/JsonMapper.h"

// Piece colours. RED to ORANGE are the real colours (sprite index = value - 1); Rnd is only a
// request: the piece picks a colour in play when it is made.
enum class ColorType : int {
    None = 0,
    RED = 1,
    YELLOW = 2,
    GREEN = 3,
    BLUE = 4,
    PURPLE = 5,
    ORANGE = 6,
    Rnd = 7,
};
QJSON_ENUM(ColorType, None, RED, YELLOW, GREEN, BLUE, PURPLE, ORANGE, Rnd)
