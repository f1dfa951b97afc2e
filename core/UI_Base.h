#pragma once
#include "core/GAMESTATE.h"
#include "engine/Behaviour.h"

// A screen root: the game state switch activates exactly one of them.
class UI_Base : public engine::Behaviour {
public:
    GAMESTATE m_GameState = GAMESTATE::Main;

    virtual void StartUI() = 0;
    virtual void EndUI() = 0;
    void OnDestroy() override { EndUI(); }
};
