/*
 * Init turns the flags into animator states on enabling, on a change of special_ani and after a
 * pop, while presses and clip-end events work through bools. Awake has to find the animator first;
 * without one, Init does nothing.
 */
#include "ui/widgets/ButtonAniManager.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "ui/widgets/WidgetAnimator.h"

void ButtonAniManager::Awake() {
    m_animator = GetComponent<WidgetAnimator>();
    if (!m_animator) return;
    m_animator->SetEventHandler("ButtonDisplayEnd", [this] { ButtonDisplayEnd(); });
    m_animator->SetEventHandler("EndButtonPop", [this] { EndButtonPop(); });
}

// the animator is switched on before this (it sits first on the object), so Init sees a
// fresh animator
void ButtonAniManager::OnEnable() { Init(); }

void ButtonAniManager::special_ani(bool value) {
    m_special_ani = value;
    Init();
}

void ButtonAniManager::Init() {
    if (!m_animator) return;
    // Clears a press left over from before, which would keep the button shrunk.
    if (m_animator->GetBool("BUTTON_PRESS")) SetPressAniEnd();
    // default_ani wins if both idle flags are set.
    if (default_ani) m_animator->Play("Button");
    else if (m_special_ani) m_animator->Play("Button_Special");
    // This state is in another layer, so the idle keeps playing beneath it.
    if (button_diplay) m_animator->Play("Button_Display");
    if (GameManager::Instance && button_pop) {
        if (!GameManager::Instance->m_specialPopchk) m_animator->SetBool("BUTTON_POP", true);
        else m_animator->Play("Button");
    }
}

void ButtonAniManager::SetPressAni() {
    if (m_animator) m_animator->SetBool("BUTTON_PRESS", true);
}

void ButtonAniManager::SetPressAniEnd() {
    if (m_animator) m_animator->SetBool("BUTTON_PRESS", false);
}

void ButtonAniManager::ButtonDisplayEnd() {
    if (m_animator) m_animator->SetBool("BUTTON_DISPLAY", false);
}

void ButtonAniManager::EndButtonPop() {
    if (m_animator) m_animator->SetBool("BUTTON_POP", false);
    // Has to be cleared before Init, which would otherwise raise BUTTON_POP again.
    button_pop = false;
    default_ani = !m_special_ani;
    Init();
}

void ButtonAniManager::OnPress(bool pressed) {
    if (pressed) SetPressAni();
    else SetPressAniEnd();
}
