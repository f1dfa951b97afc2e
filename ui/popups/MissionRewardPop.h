#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// The special-mission reward (popup 27): gold and a food truck after the fifth level.
class MissionRewardPop : public BackClickPop {
public:
    engine::UISprite* missiontruck = nullptr;
    engine::UILabel* titletxt = nullptr;
    engine::UILabel* getbutton = nullptr;
    engine::UILabel* goldtxt = nullptr;
    engine::UILabel* truckgrade = nullptr;
    int rewardtruckgrade = 0;
    int rewardgold = 0;

    void Init() override;
    void RewardClick();
    void BackButtonClick() override { RewardClick(); }

private:
    bool m_Taken = false;
};
