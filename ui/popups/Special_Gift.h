#pragma once
#include <functional>

#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
}

// The gold-box popup (9): shows the gold of the box just opened on the map. The box paid the
// gold when it was collected (so a second showing can never pay again); the popup only tells
// the player and hands the amount to the map's count-up.
class Special_Gift : public BackClickPop {
public:
    static int Gold;  // the gold to show, set by the box's opening

    engine::UILabel* gold_label = nullptr;
    engine::UILabel* title = nullptr;
    engine::UILabel* info = nullptr;
    engine::UILabel* btn = nullptr;

    // the map's count-up of the amount once the coin animation ends (WorldMapUI's addmoney);
    // unset: nothing
    static std::function<void(int gold)> addmoney;

    void Init() override;
    void GiftGodeSetting();
    void OkButtonClick();
    void BackButtonClick() override;
};
