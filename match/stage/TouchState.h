#pragma once
#include "core/JsonMapper.h"

// What a touch on the board does.
enum class TouchState : int {
    Switching = 0,     // press and drag swap two pieces
    CashItemUse = 1,   // a booster is aimed at the touched cell
    JellyMonDrop = 2,  // the selected eating piece is dropped where the press is released
    NotTouch = 3,
};
QJSON_ENUM(TouchState, Switching, CashItemUse, JellyMonDrop, NotTouch)
