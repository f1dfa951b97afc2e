/*
 * Gives a group of clouds a random look, height and direction when it wakes, then slides it
 * sideways a small step per frame. Awake sets the state Co_Drift works on, OnEnable starts the
 * drift and OnDisable stops it. Only Awake resets nowpos, so a group switched off and on again
 * carries on with the distance it had left.
 */
#include "ui/decorations/Cloud.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/UISprite.h"

namespace {
// Decorations draw from a stream of their own, seeded from the game's, so a cloud never
// changes the boards a seed deals.
int DecorationRange(int min, int max) {
    // The counter is shared by all calls, so each draw differs under one seed. The result excludes
    // max: (0, 4) gives 0 to 3, and an empty range gives min.
    static uint64_t counter = 0;
    uint64_t z = engine::Random::Seed() + 0x9e3779b97f4a7c15ull * ++counter;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return max <= min ? min : min + (int)(z % (uint64_t)(max - min));
}
}  // namespace

std::vector<int> Cloud::Shown(int combination) {
    switch (combination) {
        case 0: return {0, 1, 2};
        case 1: return {0, 2};
        case 2: return {1, 2};
        default: return {0, 1};
    }
}

void Cloud::Awake() {
    combination = DecorationRange(0, 4);
    dir = DecorationRange(0, 2);
    for (auto* s : cloudlist)
        if (s) s->gameObject->SetActive(false);
    for (int i : Shown(combination))
        if (i < (int)cloudlist.size() && cloudlist[i]) cloudlist[i]->gameObject->SetActive(true);
    float r = (float)DecorationRange(200, 300);
    engine::Vector3 p = transform()->localPosition;
    if (dir == 0) {
        movegab = -0.2f;
        p += {300, r, 0};
    } else {
        movegab = 0.2f;
        p += {0, r, 0};
    }
    transform()->localPosition = p;
    nowpos = 0;
    despos = 700;
    startpos = p;
}

void Cloud::OnEnable() { StartCoroutine(Co_Drift()); }

void Cloud::OnDisable() { StopAllCoroutines(); }

engine::Routine Cloud::Co_Drift() {
    while (nowpos < despos) {
        // nowpos counts distance, not position, so both directions end alike: 700 units at 0.2 is
        // about 3500 frames.
        nowpos += 0.2f;
        transform()->localPosition.x += movegab;
        co_await engine::NextFrame{};
    }
}
