/*
 * Turns pointer events into a tint, a scale animation and click callbacks. m_Pressed follows the
 * pointer while m_Visual holds the look, and the two differ when the pointer is dragged off or the
 * button is disabled while held. SetVisualPressed starts the animation and wakes Update, which
 * moves m_Scale to its target and goes idle after the release has played out.
 */
#include "engine/UIButton.h"

#include <algorithm>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIWidget.h"

namespace engine {

UIButton* UIButton::current = nullptr;

void UIButton::Awake() {
    if (!tweenTarget) tweenTarget = GetComponent<UIWidget>();
    if (!GetComponent<Collider2D>()) {
        gameObject->AddComponent<BoxCollider2D>();
        if (auto* w = GetComponent<UIWidget>()) {
            w->autoResizeBoxCollider = true;
            w->ResizeCollider();
        }
    }
}

void UIButton::SetIsEnabled(bool on) {
    if (on == m_IsEnabled) return;
    m_IsEnabled = on;
    if (!on) SetVisualPressed(false);
    ApplyTint();
}

void UIButton::ApplyTint() {
    if (!tweenTarget) return;
    // The base colour is taken when the idle look ends and held until it returns, so tints never
    // stack: red 0.8 gives 0.68 pressed and then 0.48 disabled, not 0.408.
    if (!m_HaveBaseColor) {
        m_BaseColor = tweenTarget->GetColor();
        m_HaveBaseColor = true;
    }
    Color t = !m_IsEnabled ? disabledTint : m_Visual ? pressedTint : Color::white();
    Color b = m_BaseColor;
    tweenTarget->SetColor({b.r * t.r, b.g * t.g, b.b * t.b, b.a});
    if (m_IsEnabled && !m_Visual) m_HaveBaseColor = false;  // others may recolour it while idle
}

void UIButton::SetVisualPressed(bool on) {
    if (on == m_Visual) return;
    // During an animation localScale already contains m_Scale, so the base is read only at rest.
    if (!m_Animating) m_BaseScale = transform()->localScale;
    m_Visual = on;
    m_Animating = true;
    SetUpdateIdle(false);
    ApplyTint();
}

void UIButton::Update() {
    if (!m_Animating) {
        SetUpdateIdle(true);  // off the pass until a press animates it again
        return;
    }
    float target = m_Visual ? pressedScale : 1.f;
    // The full way takes duration seconds: with pressedScale 0.92 and duration 0.1, a frame of
    // 0.025 s moves the scale by 0.02, so four frames.
    float step = duration > 0 ? (1 - pressedScale) * Time::unscaledDeltaTime / duration : 1.f;
    m_Scale = m_Scale < target ? std::min(target, m_Scale + step) : std::max(target, m_Scale - step);
    transform()->localScale = m_BaseScale * m_Scale;
    transform()->localScale.z = m_BaseScale.z;
    // A held button stays animating even at its target; otherwise the release would take the
    // shrunken scale as the new base.
    if (m_Scale == target && !m_Visual) m_Animating = false;
}

void UIButton::OnDisable() {
    m_Pressed = false;
    if (m_Animating) {
        transform()->localScale = m_BaseScale;
        m_Scale = 1;
        m_Animating = false;
    }
    if (m_Visual) {
        m_Visual = false;
        ApplyTint();
    }
}

void UIButton::OnPress(bool down) {
    m_Pressed = down;
    if (m_IsEnabled) SetVisualPressed(down);
}

void UIButton::OnDragOut(GameObject* dragged) {
    if (dragged == gameObject) SetVisualPressed(false);
}

void UIButton::OnDragOver(GameObject* dragged) {
    if (dragged == gameObject && m_Pressed && m_IsEnabled) SetVisualPressed(true);
}

void UIButton::OnClick() {
    if (!m_IsEnabled) return;
    // Put back afterwards, so a handler that clicks another button still finds this one in
    // current.
    UIButton* prev = current;
    current = this;
    auto handlers = onClick;  // a handler may change the list
    for (auto& h : handlers)
        if (h) h();
    current = prev;
}

}  // namespace engine
