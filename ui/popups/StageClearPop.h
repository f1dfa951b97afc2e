#pragma once
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

// Popup 16: the stage is cleared. Shown, it hands over at once to the result popup (or to
// the special-mission popups after a special stage).
class StageClearPop : public engine::Behaviour {
public:
    engine::GameObject* cleartxt = nullptr;
    engine::GameObject* finish_Effect = nullptr;
    int effect_index = 0;

    static constexpr int kResultPopup = 18;
    static constexpr int kSpecialMissionPopup = 26;
    static constexpr int kMissionRewardPopup = 27;

    void StageClear_Pop();
};
