#pragma once
#include "engine/Behaviour.h"

namespace engine {
class Transform;
}

// Turns its object steadily (degrees per second) about the axis facing the viewer.
class Rotate : public engine::Behaviour {
public:
    float speed = 90;
    engine::Transform* myTransform();
    void Update() override;

private:
    engine::Transform* m_myTransform = nullptr;
};
