/*
 * Declares an announcement popup whose label pointers may stay null and are filled by Init. The
 * button and the back key share buybuttonclick, so both leave the same way.
 */
#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
}

// The super-sale announcement (popup 12); it only closes.
class SuperSale : public BackClickPop {
public:
    engine::UILabel* title = nullptr;
    engine::UILabel* beforeprice = nullptr;
    engine::UILabel* saleprice = nullptr;
    engine::UILabel* goldlabel = nullptr;
    engine::UILabel* info = nullptr;
    engine::UILabel* Button = nullptr;

    void Init() override;
    void buybuttonclick();
    void BackButtonClick() override { buybuttonclick(); }
};
