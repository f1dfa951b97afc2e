#pragma once
#include "core/JsonMapper.h"

// State of the stage in play.
enum class MatchState : int {
    PrepareGame = 0,
    Playing = 1,
    Shuffling = 2,
    BonusTime = 3,
    GameClear = 4,
    GameFail = 5,
};
QJSON_ENUM(MatchState, PrepareGame, Playing, Shuffling, BonusTime, GameClear, GameFail)
