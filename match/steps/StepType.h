/*
 * Names the turn machine's steps. From TimeBomb to MagicColor the values follow the running order,
 * each step handing over to the next.
 */
#pragma once
#include "core/JsonMapper.h"

// Steps of the turn step machine.
enum class StepType : int {
    Wait = 0,
    Shuffling = 1,
    Matching = 2,
    TimeBomb = 3,
    IceCream = 4,
    ConveyerBelt = 5,
    Chameleon = 6,
    MagicColor = 7,
    BearJump = 8,
    BearSpawn = 9,
    JellyKing = 10,
    Mission = 11,
    Clear = 12,
    Fail = 13,
};
QJSON_ENUM(StepType, Wait, Shuffling, Matching, TimeBomb, IceCream, ConveyerBelt, Chameleon, MagicColor, BearJump,
           BearSpawn, JellyKing, Mission, Clear, Fail)
