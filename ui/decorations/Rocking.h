#pragma once
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/decorations/WorldObjectAnimation.h"

namespace engine {
class GameObject;
}

// Swings an object between two angles: a pause, a turn to the minimum, a turn to the
// maximum, and again while looping.
class Rocking : public WorldObjectAnimation {
public:
    engine::GameObject* Terget = nullptr;  // itself when not set
    engine::Vector3 m_StartPos;
    int RotateZ_Max = 10;
    int RotateZ_Min = -10;
    float DelayTime = 0.1f;
    float RepeatTime = 1.0f;

    bool IsPlay() const override { return m_IsPlay; }
    void Actor() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Co_Swing();
    bool m_Started = false;
};
