#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
}

// Popup 8: would the player rate the game? Rating ends the requests for good; "later" lets
// the world map ask again further on.
class Rate : public BackClickPop {
public:
    engine::UILabel *title = nullptr, *info = nullptr, *Btn = nullptr;

    void Init() override;
    void moveToRate();
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }
};
