#pragma once
#include "ui/popups/BackClickPop.h"

// A popup that only closes, by its button or the back key.
class NormalPop : public BackClickPop {
public:
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }
};
