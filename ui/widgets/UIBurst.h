#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// A one-shot burst of sprites thrown out of a circle (stars, sparkles, coins) for the screens
// and popups; it plays when asked, not when made.
namespace UIBurst {

struct Look {
    std::string sprite = "fx_star";
    int count = 14;
    float radius = 24;
    float speedMin = 120, speedMax = 220;
    float sizeMin = 14, sizeMax = 26;
    float lifeMin = 0.35f, lifeMax = 0.6f;
    engine::Color colorA{1, 0.86f, 0.3f, 1}, colorB{1, 1, 1, 1};
    int sortingOrder = 30;
};

engine::ParticleSystem* Build(engine::Transform* parent, const std::string& name, const Look& look,
                              engine::Vector3 pos = {});

}  // namespace UIBurst
