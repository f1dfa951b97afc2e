#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
}

// The unlock of a gateway for gold (popup 11). Too little gold opens the coin shop over it.
class GateWayPop : public BackClickPop {
public:
    engine::UILabel* title = nullptr;
    engine::UILabel* info1 = nullptr;
    engine::UILabel* info2 = nullptr;
    engine::UILabel* btn = nullptr;
    engine::UILabel* NeedStar_label = nullptr;
    engine::UILabel* mygold = nullptr;
    engine::UILabel* needgold = nullptr;
    int unlockgold = 0;

    void Init() override;
    void UnlockClick();
    void MyGoldSetting();
    void NeedStar() {}
    void BackButtonClick() override;

private:
    bool m_Unlocked = false;
};
