#pragma once
#include "engine/Behaviour.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// One day of the attendance board.
class AttendRewardItem : public engine::Behaviour {
public:
    engine::UISprite* dailyCheck = nullptr;
    engine::UISprite* rewardIcon = nullptr;  // what the day gives
    engine::UILabel* rewardCount = nullptr;
};
