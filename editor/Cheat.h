#pragma once
#include "engine/Behaviour.h"

// The makers' switches of the game scene. ShowLeftMove: the stage HUD adds the moves left to
// its stage label when bonus time starts (the setting "debugShowLeftMove" = "1").
class Cheat : public engine::Behaviour {
public:
    static inline Cheat* Instance = nullptr;
    bool ShowLeftMove = false;

    void Awake() override;
    void OnDestroy() override;
};
