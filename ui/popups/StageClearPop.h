#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UISprite;
}  // namespace engine
class Text_Ani;

// Popup 16: the stage is cleared. Its clear animation drops the character in, throws star
// bursts and drives the truck through with the clear text; the truck leaving hands over to
// the result popup (or the special-mission popups after a special stage), once.
class StageClearPop : public engine::Behaviour {
public:
    std::vector<engine::ParticleSystem*> effectstar;
    engine::UISprite* truck = nullptr;  // the player's best truck
    engine::GameObject* cleartxt = nullptr;
    engine::UISprite* stageclearcharacter = nullptr;
    int effect_index = 0;
    engine::GameObject* finish_Effect = nullptr;

    static constexpr int kResultPopup = 18;
    static constexpr int kSpecialMissionPopup = 26;
    static constexpr int kMissionRewardPopup = 27;
    static constexpr float kTruckOffX = 520;  // where the truck waits, right of the screen

    // popup 16's set-up: the celebration starts over
    void OnShown();
    void StageClear_Pop();
    void TruckStart();
    void EffectStart();
    void StageClearTxt_Ani();

private:
    engine::Routine Co_Truck();
    engine::Routine Co_Effects();
    bool m_HandedOver = false;
};

// The clear character's animation events.
class StageClearCharacter : public engine::Behaviour {
public:
    Text_Ani* cleartxt_ani = nullptr;
    engine::GameObject* cleartxt = nullptr;  // the clear text it shows and hides

    void StageClearCharacter_Down();
    void StageClearTxt_Ani();
    void StageClear_Pop();
};
