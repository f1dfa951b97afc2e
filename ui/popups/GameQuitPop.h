#pragma once
#include "engine/Routine.h"
#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
}

// Popup 13: quit the game? Asked by the back key on the title and the map.
class GameQuitPop : public BackClickPop {
public:
    engine::UILabel *title = nullptr, *info = nullptr, *quit = nullptr, *keepgame = nullptr;

    void Init() override;
    void GameQuit();
    void KeepPlay();
    void BackButtonClick() override { KeepPlay(); }

private:
    engine::Routine Co_Quit();
    bool m_Quitting = false;
};
