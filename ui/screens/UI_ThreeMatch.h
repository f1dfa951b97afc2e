#pragma once
#include "ui/screens/UI_Base.h"

// The screen root of GAMESTATE::ThreeMatch.
class UI_ThreeMatch : public UI_Base {
public:
    UI_ThreeMatch() { m_GameState = GAMESTATE::ThreeMatch; }
    void StartUI() override {}
    void EndUI() override {}
};
