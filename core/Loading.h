#pragma once
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

enum class LoadingType { Circle = 0, Icon = 1 };

// The modal busy overlay services show while they wait.
class Loading : public engine::Behaviour {
public:
    static Loading* Instance;

    engine::GameObject* root = nullptr;
    engine::GameObject* loading1 = nullptr;  // circle
    engine::GameObject* loading2 = nullptr;  // icon
    bool m_isShow = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetShow(bool show, LoadingType type);
};
