/*
 * Keeps one process-wide generator state that every draw advances, so a given seed and the same
 * order of calls repeat the same results.
 */
#include "engine/Random.h"

#include <chrono>

namespace engine {

namespace {
struct RngState {
    uint64_t seed = 1;
    uint64_t s[2] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull};
};
RngState& St() {
    static RngState r;
    return r;
}
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    auto& r = St();
    r.seed = seed;
    uint64_t x = seed;
    // SplitMix advances x by reference, so the two words differ and cannot both be zero, a state
    // xorshift would never leave.
    r.s[0] = SplitMix(x);
    r.s[1] = SplitMix(x);
}

void Random::InitFromClock() {
    InitState((uint64_t)std::chrono::steady_clock::now().time_since_epoch().count() ^
              (uint64_t)std::chrono::system_clock::now().time_since_epoch().count());
}

uint64_t Random::Seed() { return St().seed; }

uint64_t Random::Next() {  // xorshift128+
    auto& r = St();
    uint64_t s1 = r.s[0];
    const uint64_t s0 = r.s[1];
    r.s[0] = s0;
    s1 ^= s1 << 23;
    r.s[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return r.s[1] + s0;
}

int Random::Range(int min, int max) {
    // An empty range returns without using up a draw.
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow int: the full int range gives 4294967295.
    uint64_t span = (uint64_t)((int64_t)max - (int64_t)min);
    return (int)((int64_t)min + (int64_t)(Next() % span));
}

// The top 24 bits over 2^24 - 1 make exactly 1 reachable.
float Random::value() { return (float)((Next() >> 40) / double((1ull << 24) - 1)); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
