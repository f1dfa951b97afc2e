#pragma once
#include "core/JsonMapper.h"

// The side a cell receives falling pieces from. List is no direction: in a stage file it
// marks the cell as a drop start, and it is taken out of the cell's list at set-up.
enum class DROP_DIR : int {
    U = 0,  // from the cell above: pieces fall down
    D = 1,  // from below: pieces rise
    L = 2,  // from the left: pieces move right
    R = 3,  // from the right: pieces move left
    List = 4,
};
QJSON_ENUM(DROP_DIR, U, D, L, R, List)
