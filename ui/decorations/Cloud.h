#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class UISprite;
}

// A group of clouds: one of four combinations of its sprites, shifted to a random height,
// drifting 700 units sideways once per scene load.
class Cloud : public engine::Behaviour {
public:
    std::vector<engine::UISprite*> cloudlist;  // at least three
    int dir = 0;
    engine::Vector3 startpos;
    float nowpos = 0;
    float despos = 700;
    float movegab = 0.2f;
    int combination = 0;  // which sprites show (0 to 3)

    // which of the sprites a combination shows
    static std::vector<int> Shown(int combination);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Co_Drift();
};
