#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
}

// Popup 38: tell friends about the game. Its button records that the player did.
class SharePop : public BackClickPop {
public:
    engine::UILabel *notice_txt = nullptr, *title_txt = nullptr;

    void Init() override;
    void ButtonClick();
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }
};
