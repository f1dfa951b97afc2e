#pragma once
// The stage list's game scene with screenshots (tests/sdl/ShotFixture.h).
#include <string>
#include <utility>

#include "tests/sdl/ShotFixture.h"
#include "tests/ui/StageListFixture.h"

class ListShotFixture : public ShotFixture<StageListFixture> {
protected:
    explicit ListShotFixture(std::string what) : ShotFixture(std::move(what)) {}
};
