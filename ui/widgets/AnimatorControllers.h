#pragma once
#include <memory>
#include <string>

#include "ui/widgets/AnimatorController.h"

// The game's animator controllers: states, clips, their events and transitions.
namespace AnimatorControllers {

// Animated buttons (ButtonAniManager): idle "Button", "Button_Special", "Button_Display"
// and the attention pop, on "BUTTON_PRESS", "BUTTON_POP", "BUTTON_DISPLAY".
std::shared_ptr<const AnimatorController> Button();

// Popups: an opening pop, then the close clips on "COMEBACK_GAME" (ends in
// "Popup_pop_Game"), "TO_TOP" (ends in "Popup_pop") and "TO_BOTTOM" (ends in bottomEvent:
// "Popup_pop_WorldMap" for a Parent_Pop, "Popup_pop" for a Banner_Pop); "VIB_CHK" shakes.
std::shared_ptr<const AnimatorController> Popup(const std::string& bottomEvent);

// The stage clear: "Clear" fires "EffectStart" and "TruckStart"; the clear character waits
// above the screen until its event "StageClearCharacter_Down" sets "CHARACTER_DOWN", drops
// onto the board and bobs; the glow behind it turns.
std::shared_ptr<const AnimatorController> StageClear();
std::shared_ptr<const AnimatorController> ClearCharacter();
std::shared_ptr<const AnimatorController> ClearGlow();

// The picture banner (Anim_Text): "Show" pops it in, holds it and fades it out.
std::shared_ptr<const AnimatorController> AnimText();
// the free-coin video button: bools "IDLE_ANI" (bobbing) and "IDLE_STOP"
std::shared_ptr<const AnimatorController> FreeCoin();

// clip lengths, for callers that wait on them
constexpr float kPopupOpen = 0.25f;
constexpr float kPopupClose = 0.2f;
constexpr float kPopupSlide = 0.3f;
constexpr float kButtonPop = 2.4f;
constexpr float kButtonDisplay = 0.6f;

}  // namespace AnimatorControllers
