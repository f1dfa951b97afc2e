#pragma once
#include "core/UI_Base.h"

// The screen root of GAMESTATE::WorldMap.
class UI_WorldMap : public UI_Base {
public:
    UI_WorldMap() { m_GameState = GAMESTATE::WorldMap; }
    void StartUI() override {}
    void EndUI() override {}
};
