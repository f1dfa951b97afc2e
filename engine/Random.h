#pragma once
#include <cstdint>

namespace engine {

// One seedable stream for game logic; the window and headless runs share the code path.
class Random {
public:
    static void InitState(uint64_t seed);
    static void InitFromClock();
    static uint64_t Seed();
    // [min, max) ; returns min when max <= min
    static int Range(int min, int max);
    // [min, max]
    static float Range(float min, float max);
    // [0, 1]
    static float value();
    static uint64_t Next();
};

}  // namespace engine
