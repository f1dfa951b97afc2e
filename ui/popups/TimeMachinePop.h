#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
}

// Popup 46: use the time machine? Confirming applies the booster once per opening.
class TimeMachinePop : public BackClickPop {
public:
    engine::UILabel *titleText = nullptr, *contentText = nullptr, *useText = nullptr, *cancelText = nullptr;
    bool isUsingTimeMachine = false;

    void Init() override;
    void ApplyTimeMachine();
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }
};
