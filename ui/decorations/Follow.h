#pragma once
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

// Keeps its object on another object's world position.
class Follow : public engine::Behaviour {
public:
    engine::GameObject* FollowObj = nullptr;
    void Update() override;
};
