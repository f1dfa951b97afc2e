#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"
#include "engine/Math.h"

namespace engine {

class UIWidget;

// A clickable widget: shrinks a little while pressed and springs back on release, darkens
// its widget while pressed, and calls onClick when released over itself. Needs a collider
// (Awake adds a BoxCollider2D the size of the widget when there is none).
class UIButton : public Behaviour, public IPointerHandler {
public:
    std::vector<std::function<void()>> onClick;
    static UIButton* current;  // the button whose onClick runs

    UIWidget* tweenTarget = nullptr;  // coloured while pressed; default: the widget on this object
    float pressedScale = 0.92f;
    float duration = 0.1f;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 1};

    bool isEnabled() const { return m_IsEnabled; }
    void SetIsEnabled(bool on);
    bool pressed() const { return m_Pressed; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPress(bool down) override;
    void OnClick() override;
    void OnDragOut(GameObject* dragged) override;
    void OnDragOver(GameObject* dragged) override;

private:
    void SetVisualPressed(bool on);
    void ApplyTint();

    bool m_IsEnabled = true;
    bool m_Pressed = false;
    bool m_Visual = false;
    bool m_Animating = false;
    float m_Scale = 1;  // current factor on the base scale
    Vector3 m_BaseScale{1, 1, 1};
    Color m_BaseColor = Color::white();
    bool m_HaveBaseColor = false;
};

}  // namespace engine
