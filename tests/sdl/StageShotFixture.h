#pragma once
// The stage fixture with screenshots (tests/sdl/ShotFixture.h).
#include "tests/sdl/ShotFixture.h"
#include "tests/ui/StageHudFixture.h"

class StageShotFixture : public ShotFixture<StageHudFixture> {
protected:
    StageShotFixture() : ShotFixture("shot") {}
};
