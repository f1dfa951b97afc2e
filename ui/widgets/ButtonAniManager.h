#pragma once
#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"

class WidgetAnimator;

// Drives an animated button's animator: its idle look (default or special), the display
// animation, the press, and the attention pop shown until the special-mission notice has
// been seen.
class ButtonAniManager : public engine::Behaviour, public engine::IPointerHandler {
public:
    bool m_special_ani = false;
    bool default_ani = false;
    bool button_diplay = false;
    bool button_pop = false;
    WidgetAnimator* m_animator = nullptr;

    bool special_ani() const { return m_special_ani; }
    void special_ani(bool value);

    void Init();
    void SetPressAni();
    void SetPressAniEnd();
    void ButtonDisplayEnd();
    void EndButtonPop();

    void Awake() override;
    void OnEnable() override;
    void OnPress(bool pressed) override;
};
