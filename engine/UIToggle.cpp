/*
 * Keeps an on/off state, shows it through activeSprite's alpha and enforces radio groups by
 * searching the live toggles. Clicks go through Set, which changes the state first and then runs
 * the handlers.
 */
#include "engine/UIToggle.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/UIWidget.h"

namespace engine {

UIToggle* UIToggle::current = nullptr;

void UIToggle::Awake() {
    // A toggle without a collider gets a box, sized to the widget if there is one.
    if (!GetComponent<Collider2D>()) {
        gameObject->AddComponent<BoxCollider2D>();
        if (auto* w = GetComponent<UIWidget>()) {
            w->autoResizeBoxCollider = true;
            w->ResizeCollider();
        }
    }
}

void UIToggle::Start() {
    // set up here, not in Awake, so startsActive and activeSprite can be set after AddComponent
    if (m_Initialised) return;
    m_Initialised = true;
    m_Value = startsActive;
    if (activeSprite) activeSprite->SetAlpha(m_Value ? 1.f : 0.f);
}

void UIToggle::Set(bool on, bool notify) {
    // Marks the state as chosen, so a Start that comes later does not overwrite it with
    // startsActive.
    m_Initialised = true;
    if (on == m_Value) return;
    if (!on && group > 0 && !optionCanBeNone) {
        // a radio group keeps one on: only another member turning on turns this off
        bool other = false;
        for (auto* t : GameObject::FindObjectsOfType<UIToggle>())
            if (t != this && t->group == group && t->m_Value) other = true;
        if (!other) return;
    }
    m_Value = on;
    if (activeSprite) activeSprite->SetAlpha(on ? 1.f : 0.f);
    if (on && group > 0)
        for (auto* t : GameObject::FindObjectsOfType<UIToggle>())
            if (t != this && t->group == group && t->m_Value) {
                // Other members go off and notify before this toggle does; their handlers already
                // see this one on.
                t->m_Value = false;
                if (t->activeSprite) t->activeSprite->SetAlpha(0);
                if (notify) {
                    UIToggle* prev = current;
                    current = t;
                    auto hs = t->onChange;
                    for (auto& h : hs)
                        if (h) h();
                    current = prev;
                }
            }
    if (notify) {
        // Saving and restoring current keeps it right when a handler calls Set on another toggle.
        UIToggle* prev = current;
        current = this;
        auto hs = onChange;
        for (auto& h : hs)
            if (h) h();
        current = prev;
    }
}

// In a strict group a click can only turn on; clicking the lit member changes nothing.
void UIToggle::OnClick() { Set(group > 0 && !optionCanBeNone ? true : !m_Value); }

}  // namespace engine
