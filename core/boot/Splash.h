#pragma once
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

// The logo scene: shows the logo for 0.9 s, then loads the game scene.
class Splash : public engine::Behaviour {
public:
    engine::GameObject* googlelogo = nullptr;
    void Start() override;

private:
    engine::Routine Co_Load();
};
