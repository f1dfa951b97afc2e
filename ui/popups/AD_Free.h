#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
}

// The offer to remove ads (popup 7); buying it closes it (the grant does).
class AD_Free : public BackClickPop {
public:
    engine::UILabel* title = nullptr;
    engine::UILabel* Ad_Free_info = nullptr;
    engine::UILabel* btn_label = nullptr;

    void Init() override;
    void BuyClick();
    void EXitClick();
    void BackButtonClick() override { EXitClick(); }
    void Adfreeinapp();  // no caller

private:
    bool m_Bought = false;  // the offer acts once per showing
};
