/*
 * Builds the state machines as plain data: each function fills an AnimatorController with layers,
 * states, curves and transitions and returns it as a pointer to const. A controller is made on
 * first request and kept in a function-local static, so the widgets that ask for it share one
 * object, and their playing state has to be kept elsewhere. State, parameter and event names are
 * plain strings that must match those given to Play, SetBool and SetEventHandler, so a rename has
 * to be made on both sides.
 */
#include "ui/widgets/AnimatorControllers.h"

#include <map>

using P = AnimatorController::Property;
using S = AnimatorController::State;
using T = AnimatorController::Transition;

namespace AnimatorControllers {

// Three layers, so that idle, appearance and press can overlap without a state for every mix.
// Their scales multiply: a press at 0.9 during a pop's peak of 1.22 shows 1.098.
std::shared_ptr<const AnimatorController> Button() {
    // The lambda runs once, on the first call; later calls only copy the pointer.
    static std::shared_ptr<const AnimatorController> made = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorController::Layer base{"Base", "Button", {}, {}};
        // The first and last keys hold the same value, so the loop wraps without a jump. The
        // looping clips below follow the same pattern for scale.
        base.states.push_back(S{"Button", 1.6f, true, {{P::Scale, AnimationCurve::Flat({{0, 1}, {0.8f, 1.04f}, {1.6f, 1}})}}, {}});
        // No transition leads here: this state is reached only by a direct Play.
        base.states.push_back(S{"Button_Special", 1.0f, true,
                                {{P::RotationZ, AnimationCurve::Flat({{0, 0}, {0.25f, -7}, {0.5f, 0}, {0.75f, 7}, {1, 0}})},
                                 {P::Scale, AnimationCurve::Flat({{0, 1.06f}, {0.5f, 1.1f}, {1, 1.06f}})}},
                                {}});
        // three bounces, then the clip tells its owner it is over
        base.states.push_back(S{"Button_Pop", kButtonPop, false,
                                {{P::Scale, AnimationCurve::Flat({{0, 1}, {0.15f, 1.22f}, {0.35f, 0.96f}, {0.5f, 1},
                                                                  {0.8f, 1}, {0.95f, 1.22f}, {1.15f, 0.96f}, {1.3f, 1},
                                                                  {1.6f, 1}, {1.75f, 1.22f}, {1.95f, 0.96f}, {2.1f, 1},
                                                                  {kButtonPop, 1}})}},
                                {{kButtonPop, "EndButtonPop"}}});
        // An empty from lets the pop interrupt Button_Special as well as Button. It lasts until
        // BUTTON_POP falls, which ButtonAniManager does on the clip's EndButtonPop event.
        base.transitions.push_back(T{"", "Button_Pop", "BUTTON_POP", true, false});
        base.transitions.push_back(T{"Button_Pop", "Button", "BUTTON_POP", false, false});
        // The layer is copied in, so states and transitions must be added to base before this
        // line.
        c->layers.push_back(base);

        // The resting state has no tracks, so this layer leaves the idle scale alone until it is
        // used.
        AnimatorController::Layer display{"Display", "Display_None", {}, {}};
        display.states.push_back(S{"Display_None", 0, false, {}, {}});
        // kButtonDisplay sets the clip's length, its last key and its event together. The inner
        // keys are fixed, so the constant must stay above 0.45 to keep the curve sorted by time;
        // the other clip length constants have the same kind of limit.
        display.states.push_back(S{"Button_Display", kButtonDisplay, false,
                                   {{P::Scale, AnimationCurve::Flat({{0, 0.2f}, {0.3f, 1.18f}, {0.45f, 0.95f}, {kButtonDisplay, 1}})}},
                                   {{kButtonDisplay, "ButtonDisplayEnd"}}});
        display.transitions.push_back(T{"Display_None", "Button_Display", "BUTTON_DISPLAY", true, false});
        // Needs both the lowered bool and the clip's end, so lowering BUTTON_DISPLAY halfway does
        // not cut the clip short. A direct Play with the bool still false also returns to rest
        // this way.
        display.transitions.push_back(T{"Button_Display", "Display_None", "BUTTON_DISPLAY", false, true});
        c->layers.push_back(display);

        AnimatorController::Layer press{"Press", "Press_None", {}, {}};
        press.states.push_back(S{"Press_None", 0, false, {}, {}});
        // The curve is held past its last key, so the button stays at 0.9 for as long as it is
        // pressed.
        press.states.push_back(S{"Button_Press", 0.08f, false, {{P::Scale, AnimationCurve::Linear({{0, 1}, {0.08f, 0.9f}})}}, {}});
        press.transitions.push_back(T{"Press_None", "Button_Press", "BUTTON_PRESS", true, false});
        // Not tied to the clip's end: a quick tap can leave the press before its 0.08 s are over.
        press.transitions.push_back(T{"Button_Press", "Press_None", "BUTTON_PRESS", false, false});
        c->layers.push_back(press);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return made;
}

// The event name is stored inside the Close_Bottom clip, so one controller cannot serve two names.
// Each distinct bottomEvent gets its own, kept in the map for the rest of the run.
std::shared_ptr<const AnimatorController> Popup(const std::string& bottomEvent) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> made;
    if (auto it = made.find(bottomEvent); it != made.end()) return it->second;
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::Layer base{"Base", "Open", {}, {}};
    // Alpha is full at 0.12 s while the scale goes on settling until kPopupOpen, so the overshoot
    // to 1.05 is seen at nearly full opacity.
    base.states.push_back(S{"Open", kPopupOpen, false,
                            {{P::Scale, AnimationCurve::Flat({{0, 0.7f}, {0.15f, 1.05f}, {kPopupOpen, 1}})},
                             {P::Alpha, AnimationCurve::Linear({{0, 0}, {0.12f, 1}})}},
                            {}});
    base.states.push_back(S{"Idle", 0, false, {}, {}});
    // The event sits at the very end, where alpha has reached 0, so its handler runs once the
    // popup has faded out.
    base.states.push_back(S{"Close_Game", kPopupClose, false,
                            {{P::Scale, AnimationCurve::Flat({{0, 1}, {0.07f, 1.05f}, {kPopupClose, 0.6f}})},
                             {P::Alpha, AnimationCurve::Linear({{0, 1}, {kPopupClose, 0}})}},
                            {{kPopupClose, "Popup_pop_Game"}}});
    // A small move up by 30 before the drop to -1300. These are offsets added to the object's own
    // position, so they work wherever the popup rests.
    base.states.push_back(S{"Close_Bottom", kPopupSlide, false,
                            {{P::PositionY, AnimationCurve::Flat({{0, 0}, {0.08f, 30}, {kPopupSlide, -1300}})}},
                            {{kPopupSlide, bottomEvent}}});
    base.states.push_back(S{"Close_Top", kPopupSlide, false,
                            {{P::PositionY, AnimationCurve::Flat({{0, 0}, {0.08f, -30}, {kPopupSlide, 1300}})}},
                            {{kPopupSlide, "Popup_pop"}}});
    // A triangle wave at an even 320 units per second: 8 in 0.025 s, then 16 back in 0.05 s, then
    // 8 to the middle. It ends at 0, so the loop has no jump.
    base.states.push_back(S{"Vibrate", 0.1f, true,
                            {{P::PositionX, AnimationCurve::Linear({{0, 0}, {0.025f, 8}, {0.075f, -8}, {0.1f, 0}})}},
                            {}});
    // The three closes start from any other state, so a popup can be closed while it is still
    // opening or shaking.
    base.transitions.push_back(T{"", "Close_Game", "COMEBACK_GAME", true, false});
    base.transitions.push_back(T{"", "Close_Bottom", "TO_BOTTOM", true, false});
    base.transitions.push_back(T{"", "Close_Top", "TO_TOP", true, false});
    base.transitions.push_back(T{"Open", "Idle", "", true, true});
    // Leaves only from Idle: VIB_CHK raised during Open takes effect once the opening has ended,
    // if it is still true.
    base.transitions.push_back(T{"Idle", "Vibrate", "VIB_CHK", true, false});
    base.transitions.push_back(T{"Vibrate", "Idle", "VIB_CHK", false, false});
    c->layers.push_back(base);
    made[bottomEvent] = c;
    return c;
}

std::shared_ptr<const AnimatorController> StageClear() {
    static std::shared_ptr<const AnimatorController> made = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorController::Layer base{"Base", "Clear", {}, {}};
        // No tracks, so nothing moves: the clip serves as a timer for its two events, and without
        // a loop it does not repeat them.
        base.states.push_back(S{"Clear", 0.4f, false, {}, {{0.1f, "EffectStart"}, {0.35f, "TruckStart"}}});
        c->layers.push_back(base);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return made;
}

std::shared_ptr<const AnimatorController> ClearCharacter() {
    static std::shared_ptr<const AnimatorController> made = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorController::Layer base{"Base", "Wait", {}, {}};
        // One key is enough to hold the offset at 900 through the whole clip.
        base.states.push_back(S{"Wait", 0.2f, false, {{P::PositionY, AnimationCurve::Flat({{0, 900}})}},
                                {{0.15f, "StageClearCharacter_Down"}}});
        // Starts at the 900 that Wait held, so the change of state does not show. The swell to
        // 1.12 comes just after the lowest point at 0.35 s, and both curves end at rest.
        base.states.push_back(S{"Down", 0.7f, false,
                                {{P::PositionY, AnimationCurve::Flat({{0, 900}, {0.35f, -30}, {0.5f, 18}, {0.7f, 0}})},
                                 {P::Scale, AnimationCurve::Flat({{0, 1}, {0.35f, 1}, {0.42f, 1.12f}, {0.55f, 0.96f}, {0.7f, 1}})}},
                                {}});
        base.states.push_back(S{"Bob", 0.9f, true,
                                {{P::Scale, AnimationCurve::Flat({{0, 1}, {0.45f, 1.05f}, {0.9f, 1}})},
                                 {P::RotationZ, AnimationCurve::Flat({{0, -4}, {0.45f, 4}, {0.9f, -4}})}},
                                {}});
        // Does not wait for the clip's end, so the drop can begin right after the event at 0.15 s.
        base.transitions.push_back(T{"Wait", "Down", "CHARACTER_DOWN", true, false});
        base.transitions.push_back(T{"Down", "Bob", "", true, true});
        c->layers.push_back(base);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return made;
}

std::shared_ptr<const AnimatorController> ClearGlow() {
    static std::shared_ptr<const AnimatorController> made = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorController::Layer base{"Base", "Turn", {}, {}};
        // A full turn in 6 s, 60 degrees per second; 360 and 0 look the same, so the rotation
        // wraps unseen.
        base.states.push_back(S{"Turn", 6, true,
                                {{P::RotationZ, AnimationCurve::Linear({{0, 0}, {6, 360}})},
                                 {P::Scale, AnimationCurve::Flat({{0, 0.2f}, {0.4f, 1.1f}, {3, 1}, {6, 1.1f}})},
                                 {P::Alpha, AnimationCurve::Linear({{0, 0}, {0.3f, 1}})}},
                                {}});
        c->layers.push_back(base);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return made;
}

// the free-coin video button: bobbing while a video is ready, still while it cools down or none
// is loaded (the map's and the stage HUD's)
std::shared_ptr<const AnimatorController> FreeCoin() {
    static std::shared_ptr<const AnimatorController> made = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorController::Layer base{"Base", "Stop", {}, {}};
        base.states.push_back({"Stop", 0, false, {}, {}});
        // The movement is over by 0.6 s and the second half of the clip is a pause between
        // wobbles.
        base.states.push_back({"Idle", 1.2f, true,
                               {{P::Scale, AnimationCurve::Flat({{0, 1}, {0.3f, 1.1f}, {0.6f, 1}, {1.2f, 1}})},
                                {P::RotationZ, AnimationCurve::Flat({{0, 0}, {0.15f, -8}, {0.3f, 8}, {0.45f, 0}, {1.2f, 0}})}},
                               {}});
        // Only one of the two bools may be true at a time. With both true, each state would have
        // an open transition to the other. Lowering IDLE_ANI alone does not stop the bobbing;
        // IDLE_STOP has to be raised.
        base.transitions.push_back({"", "Idle", "IDLE_ANI", true, false});
        base.transitions.push_back({"", "Stop", "IDLE_STOP", true, false});
        c->layers.push_back(base);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return made;
}

std::shared_ptr<const AnimatorController> AnimText() {
    static std::shared_ptr<const AnimatorController> made = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorController::Layer base{"Base", "Idle", {}, {}};
        base.states.push_back(S{"Idle", 0, false, {}, {}});
        // There are no transitions in this controller, so Show has to be started with Play. It
        // ends at alpha 0, which leaves the banner invisible without a further state.
        base.states.push_back(S{"Show", 1.2f, false,
                                {{P::Scale, AnimationCurve::Flat({{0, 0.3f}, {0.18f, 1.15f}, {0.3f, 1}, {1.2f, 1}})},
                                 {P::PositionY, AnimationCurve::Flat({{0, 0}, {0.9f, 30}, {1.2f, 60}})},
                                 {P::Alpha, AnimationCurve::Linear({{0, 1}, {0.9f, 1}, {1.2f, 0}})}},
                                {}});
        c->layers.push_back(base);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return made;
}

}  // namespace AnimatorControllers
