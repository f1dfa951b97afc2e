#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// Reveals its listed objects one after another each time it is switched on.
class ObjectControl : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> m_ListObj;
    static constexpr float m_DelayTime = 0.1f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Co_Active();
    engine::Coroutine m_Routine;
};
