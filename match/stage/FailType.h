#pragma once
#include "core/JsonMapper.h"

// Why the last stage failed (MissionManager::m_FailType).
enum class FailType : int {
    None = 0,
    Limit_Move = 1,     // the moves ran out
    TimeBombOver = 2,   // a time bomb ran out
    ShufflingOver = 3,  // no reshuffle could leave a move
};
QJSON_ENUM(FailType, None, Limit_Move, TimeBombOver, ShufflingOver)
