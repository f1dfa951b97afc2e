#pragma once
#include "core/UI_Base.h"

// The screen root of GAMESTATE::CarPort.
class UI_CarPort : public UI_Base {
public:
    UI_CarPort() { m_GameState = GAMESTATE::CarPort; }
    void StartUI() override {}
    void EndUI() override {}
};
