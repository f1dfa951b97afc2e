#pragma once
#include "engine/Behaviour.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// One step of the free-video cycle in its list.
class FreeRewarditem : public engine::Behaviour {
public:
    engine::UILabel* listindex = nullptr;
    engine::UISprite* rewarditem = nullptr;
    engine::UILabel* rewarditemcount = nullptr;
    engine::UILabel* cooltimelabel = nullptr;  // not set
    int itemindex = 0;
    engine::UISprite* nowreward = nullptr;  // marks the next reward
    int overrideHeight = 60;
};
