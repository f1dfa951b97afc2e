#pragma once
#include "core/GameData.h"

// The check a cloud save passes before it replaces the player's data (the options' cloud load).
struct CloudSave {
    // star digits 0 to 3, no more stages than the world holds, no negative counts
    static bool Valid(const GameData& data, int worldStages);
};
