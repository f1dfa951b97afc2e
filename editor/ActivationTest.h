#pragma once
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

// A test component of the makers: A switches `child` on and off; S puts `childChild` at a
// random x from 0 to 9 and switches it; Escape switches this object off.
class ActivationTest : public engine::Behaviour {
public:
    engine::GameObject* child = nullptr;
    engine::GameObject* childChild = nullptr;
    void Update() override;
};
