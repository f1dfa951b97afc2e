#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class UIPanel;

// A scroll view: it sits on a clipping UIPanel and moves that panel's object while the clip
// offset moves the other way, so the clip region stays put on screen and the content slides
// under it. Dragging (forwarded by UIDragScrollView on the content, or on this object's own
// collider) moves it one to one; on release it keeps the momentum, which dies away; the
// mouse wheel adds momentum too. The content is kept inside the clip region: it springs
// back when dragged or thrown past an end, with half-speed stretching while pulled beyond.
//
// The content is every active widget below this object, measured in the panel's own units
// (a widget sized to the whole list stands in for rows that are not built).
class UIScrollView : public Behaviour, public IPointerHandler {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    bool iOSDragEmulation = true;   // pulled beyond an end the content follows at half speed
    float momentumAmount = 35;      // share of a drag kept as momentum, in hundredths
    float scrollWheelFactor = 0.25f;
    float springStrength = 8;       // of the spring back inside the bounds

    // called after every move, and when a drag ends or the motion stops
    std::vector<std::function<void()>> onMove;
    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;
    std::function<void()> onStoppedMoving;

    UIPanel* panel() const { return m_Panel; }
    bool isDragging() const { return m_Pressed && m_DragStarted; }
    bool isPressed() const { return m_Pressed; }
    Vector3 currentMomentum() const { return m_Momentum; }
    bool isMoving() const;  // momentum, wheel or spring still at work

    // the content's rectangle in the panel's local units
    Rect bounds() const;
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;

    // how far the content must move (panel local) to sit inside the clip region
    Vector2 ConstrainOffset() const;
    // puts the content back inside: at once, or by the spring (MomentumAndSpring);
    // false when it was inside already
    bool RestrictWithinBounds(bool instant);
    // moves the panel by a local offset, the clip offset the other way
    void MoveRelative(Vector3 relative);
    void DisableSpring();
    void ResetMomentum();
    // back to where the content started: no offset, no motion
    void ResetPosition();

    // pointer input, also forwarded by UIDragScrollView
    void Press(bool pressed);
    void DragStart();
    void Drag(Vector2 screenDelta);
    void Scroll(float notches);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDragStart() override { DragStart(); }
    void OnDrag(Vector2 delta) override { Drag(delta); }
    void OnScroll(float delta) override { Scroll(delta); }

private:
    Vector3 Axes(Vector3 v) const;
    void Notify();

    UIPanel* m_Panel = nullptr;
    bool m_Pressed = false;
    bool m_DragStarted = false;
    bool m_ShouldMove = false;  // the content is larger than the clip region (this press)
    bool m_Gliding = false;     // moved by momentum or the wheel since it last stopped
    Vector3 m_Momentum{0, 0, 0};
    float m_Scroll = 0;
};

}  // namespace engine
