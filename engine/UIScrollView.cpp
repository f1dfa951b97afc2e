/*
 * Scrolls a panel's content by drag, momentum and mouse wheel, and brings it back when it leaves
 * the clip region. Press opens a gesture and clears old motion, Drag moves the content and builds
 * up momentum, and the release either starts a spring or leaves the glide to LateUpdate. Drags,
 * glides and instant corrections go through MoveRelative, which keeps position and clip offset
 * paired and then tells the listeners. m_Pressed decides who moves the content: while it is set,
 * LateUpdate only damps the momentum.
 */
#include "engine/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpringPanel.h"
#include "engine/Time.h"
#include "engine/UIPanel.h"
#include "engine/UIWidget.h"

namespace engine {

namespace {

constexpr float kMomentumEpsilon = 0.01f;  // local units per frame
constexpr float kWheelStep = 28;           // momentum per wheel unit per frame (one notch ~ 160 units)
constexpr float kDampen = 9;

// Bleeds velocity away over dt (per millisecond, frame-rate independent) and returns the
// distance covered meanwhile.
Vector3 SpringDampen(Vector3& velocity, float strength, float dt) {
    // A long stall counts as one second at most.
    if (dt > 1) dt = 1;
    float factor = 1.f - strength * 0.001f;
    int ms = (int)std::lround(dt * 1000.f);
    float total = std::pow(factor, (float)ms);
    // This is the integral of the decaying velocity over ms; both the numerator and the logarithm
    // are negative, so the distance keeps the velocity's sign. With strength 9 and 16 ms, factor
    // is 0.991 and total about 0.865, so the step returned is about 0.89 of the starting velocity.
    // Strength must lie above 0 and below 1000, or the logarithm is zero or undefined.
    Vector3 covered = velocity * ((total - 1.f) / std::log(factor));
    velocity = velocity * total;
    return covered * 0.06f;
}

// offset that puts the content rectangle inside the area; content larger than the area
// only has to cover it
Vector2 ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea) {
    Vector2 pos{0, 0};
    float contentX = maxRect.x - minRect.x, contentY = maxRect.y - minRect.y;
    float areaX = maxArea.x - minArea.x, areaY = maxArea.y - minArea.y;
    // Oversized content gets an area widened by the excess on both sides. For area 0..100 and
    // content 20..170 the excess is 50, the area becomes -50..150, and the result is -20: the
    // content ends at 0..150 and still covers the original area.
    if (contentX > areaX) {
        float diff = contentX - areaX;
        minArea.x -= diff;
        maxArea.x += diff;
    }
    if (contentY > areaY) {
        float diff = contentY - areaY;
        minArea.y -= diff;
        maxArea.y += diff;
    }
    // The area is now at least as large as the content, so at most one of the two corrections per
    // axis applies.
    if (minRect.x < minArea.x) pos.x += minArea.x - minRect.x;
    if (maxRect.x > maxArea.x) pos.x -= maxRect.x - maxArea.x;
    if (minRect.y < minArea.y) pos.y += minArea.y - minRect.y;
    if (maxRect.y > maxArea.y) pos.y -= maxRect.y - maxArea.y;
    return pos;
}

// Prefers the camera of the current input event, then searches the ByDepth list from its end for
// one that sees the object's layer. With neither it returns null, and Drag gives up.
Camera* CameraFor(const GameObject* g) {
    if (Camera* c = Input::eventCamera()) return c;
    auto cams = Camera::ByDepth();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if ((*it)->SeesLayer(g->layer)) return *it;
    return nullptr;
}

}  // namespace

void UIScrollView::Awake() {
    m_Panel = GetComponent<UIPanel>();
    if (!m_Panel) m_Panel = gameObject->AddComponent<UIPanel>();
}

// Ends a press in progress, so a view that is enabled again does not go on with the old drag. No
// callback is sent from here.
void UIScrollView::OnDisable() {
    m_Pressed = false;
    m_DragStarted = false;
    ResetMomentum();
}

void UIScrollView::ResetMomentum() {
    m_Momentum = {0, 0, 0};
    m_Scroll = 0;
}

bool UIScrollView::isMoving() const {
    if (m_Momentum.Magnitude() > kMomentumEpsilon || m_Scroll != 0) return true;
    auto* sp = GetComponent<SpringPanel>();
    return sp && sp->enabled();
}

Rect UIScrollView::bounds() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (UIWidget* w : gameObject->GetComponentsInChildren<UIWidget>()) {
        if (!w->isActiveAndEnabled()) continue;
        for (const Vector3& c : w->worldCorners()) {
            // Measured in this object's own space: scrolling moves the object along with its
            // children, so these bounds stay put while the clip region shifts.
            Vector3 l = transform()->InverseTransformPoint(c);
            if (!any) {
                x0 = x1 = l.x;
                y0 = y1 = l.y;
                any = true;
            }
            x0 = std::min(x0, l.x);
            x1 = std::max(x1, l.x);
            y0 = std::min(y0, l.y);
            y1 = std::max(y1, l.y);
        }
    }
    return any ? Rect::MinMax(x0, y0, x1, y1) : Rect{};
}

bool UIScrollView::shouldMoveHorizontally() const {
    if (!m_Panel || m_Panel->clipping == UIClipping::None) return true;
    // An excess below half a unit rounds to 0 and counts as fitting.
    return std::lround(bounds().width - m_Panel->clipSize.x) > 0;
}

bool UIScrollView::shouldMoveVertically() const {
    if (!m_Panel || m_Panel->clipping == UIClipping::None) return true;
    return std::lround(bounds().height - m_Panel->clipSize.y) > 0;
}

Vector3 UIScrollView::Axes(Vector3 v) const {
    if (movement == Movement::Horizontal) return {v.x, 0, 0};
    if (movement == Movement::Vertical) return {0, v.y, 0};
    return {v.x, v.y, 0};
}

Vector2 UIScrollView::ConstrainOffset() const {
    if (!m_Panel || m_Panel->clipping == UIClipping::None) return {0, 0};
    Rect b = bounds();
    Rect area = m_Panel->LocalClipRect();
    Vector2 c = ConstrainRect({b.x, b.y}, {b.xMax(), b.yMax()}, {area.x, area.y}, {area.xMax(), area.yMax()});
    Vector3 a = Axes({c.x, c.y, 0});
    return {a.x, a.y};
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    if (!m_Panel) return false;
    Vector2 c = ConstrainOffset();
    // The left side is a squared length, so offsets up to about 0.32 units count as inside and
    // start no correction.
    if (c.x * c.x + c.y * c.y <= 0.1f) return false;
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        Vector3 pos = transform()->localPosition + Vector3{c.x, c.y, 0};
        // The spring's resting place is rounded to whole units; the instant branch below applies
        // the exact offset.
        pos.x = std::round(pos.x);
        pos.y = std::round(pos.y);
        // the spring takes over along the constrained axis
        if (std::fabs(c.x) > 0.01f) m_Momentum.x = 0;
        if (std::fabs(c.y) > 0.01f) m_Momentum.y = 0;
        m_Scroll = 0;
        SpringPanel::Begin(gameObject, pos, springStrength);
    } else {
        MoveRelative({c.x, c.y, 0});
        if (std::fabs(c.x) > 0.01f) m_Momentum.x = 0;
        if (std::fabs(c.y) > 0.01f) m_Momentum.y = 0;
        m_Scroll = 0;
    }
    return true;
}

void UIScrollView::MoveRelative(Vector3 relative) {
    transform()->localPosition += relative;
    if (m_Panel) m_Panel->clipOffset = m_Panel->clipOffset - relative.xy();
    // Listeners run last, so they see position and clip offset already changed together.
    Notify();
}

void UIScrollView::Notify() {
    auto listeners = onMove;  // a listener may add or remove listeners
    for (auto& fn : listeners)
        if (fn) fn();
}

void UIScrollView::DisableSpring() {
    if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

void UIScrollView::Press(bool pressed) {
    if (pressed) {
        if (!isActiveAndEnabled()) return;
        ResetMomentum();
        DisableSpring();
        m_Pressed = true;
        m_DragStarted = false;
        // Measured once per press; content that grows or shrinks during the drag counts only from
        // the next press.
        m_ShouldMove = movement == Movement::Horizontal ? shouldMoveHorizontally()
                       : movement == Movement::Vertical ? shouldMoveVertically()
                                                        : shouldMoveHorizontally() || shouldMoveVertically();
        return;
    }
    if (!m_Pressed) return;
    m_Pressed = false;
    if (!isActiveAndEnabled()) return;
    // Only MomentumAndSpring gets the spring here; Momentum and None are corrected at once inside
    // RestrictWithinBounds.
    if (restrictWithinPanel) RestrictWithinBounds(dragEffect == DragEffect::None);
    if (m_DragStarted && onDragFinished) onDragFinished();
    m_DragStarted = false;
    // This test has to follow the restriction, which may have started a spring. If something still
    // moves, m_Gliding leaves the stop callback to LateUpdate.
    if (!isMoving()) {
        m_Gliding = false;
        if (onStoppedMoving) onStoppedMoving();
    } else {
        m_Gliding = true;
    }
}

void UIScrollView::DragStart() {
    if (!m_Pressed || !isActiveAndEnabled()) return;
    if (disableDragIfFits && !m_ShouldMove) return;
    m_DragStarted = true;
    Input::CancelClick();  // a drag over a button is a scroll, not a tap
    if (onDragStarted) onDragStarted();
}

void UIScrollView::Drag(Vector2 screenDelta) {
    if (!m_Pressed || !isActiveAndEnabled()) return;
    if (disableDragIfFits && !m_ShouldMove) return;
    // A first Drag without a DragStart before it opens the drag itself, so the start callback
    // still comes before any movement.
    if (!m_DragStarted) DragStart();
    Camera* cam = CameraFor(gameObject);
    if (!cam) return;
    Vector3 p1 = Input::mousePosition();
    // Rebuilds the previous pointer position from the delta. Both points are taken into the
    // parent's space, where localPosition lives, and subtracting them cancels the parent's
    // translation but keeps its scale and rotation.
    Vector3 p0{p1.x - screenDelta.x, p1.y - screenDelta.y, 0};
    Vector3 w0 = cam->ScreenToWorldPoint(p0), w1 = cam->ScreenToWorldPoint(p1);
    Transform* parent = transform()->parent();
    Vector3 offset = parent ? parent->InverseTransformPoint(w1) - parent->InverseTransformPoint(w0) : w1 - w0;
    offset = Axes(offset);

    // With momentumAmount 35, a drag step of 10 units adds 10 * 0.35 * 0.67, about 2.3, to the
    // momentum.
    if (dragEffect == DragEffect::None) m_Momentum = {0, 0, 0};
    else m_Momentum = Vector3::Lerp(m_Momentum, m_Momentum + offset * (0.01f * momentumAmount), 0.67f);

    if (!iOSDragEmulation || dragEffect != DragEffect::MomentumAndSpring) {
        MoveRelative(offset);
    } else {
        // Measured before the move, so the step that first crosses an end still goes at full speed
        // and the halving begins with the next one. Momentum is halved on each such step too,
        // which keeps a throw from beyond the end weak.
        Vector2 c = ConstrainOffset();
        if (c.Magnitude() > 1) {
            MoveRelative(offset * 0.5f);
            m_Momentum = m_Momentum * 0.5f;
        } else {
            MoveRelative(offset);
        }
    }
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
}

void UIScrollView::Scroll(float notches) {
    if (!isActiveAndEnabled() || scrollWheelFactor == 0) return;
    DisableSpring();
    // Reversing the wheel drops the speed left from the old direction instead of first working it
    // off.
    if ((m_Scroll < 0) != (notches < 0)) m_Scroll = 0;
    m_Scroll += notches * scrollWheelFactor;
}

void UIScrollView::LateUpdate() {
    float dt = Time::unscaledDeltaTime;
    if (m_Pressed) {
        // holding still bleeds the throw away
        m_Scroll = 0;
        // Only the damping is wanted; the distance returned is ignored because Drag places the
        // content while the pointer is down.
        SpringDampen(m_Momentum, kDampen, dt);
        return;
    }
    if (m_Momentum.Magnitude() > kMomentumEpsilon || m_Scroll != 0) {
        // Wheel speed feeds the momentum every frame until it decays. One notch at factor 0.25
        // takes 0.25 * 28 = 7 off the momentum in the first frame. Unrestricted views scroll
        // vertically.
        if (movement == Movement::Horizontal) m_Momentum.x -= m_Scroll * kWheelStep;
        else m_Momentum.y -= m_Scroll * kWheelStep;
        m_Scroll = SpringPanel::SpringLerp(m_Scroll, 0.f, 20.f, dt);
        // Without this cut-off the decaying value could stay just above zero and keep the "!= 0"
        // test, and so the glide, alive.
        if (std::fabs(m_Scroll) < 0.0001f) m_Scroll = 0;
        Vector3 offset = Axes(SpringDampen(m_Momentum, kDampen, dt));
        MoveRelative(offset);
        m_Gliding = true;
        // Runs after the move so that an overshoot is caught in the same frame. It clears the
        // momentum on the corrected axis, which hands the rest of the motion to the spring if one
        // is used.
        if (restrictWithinPanel && m_Panel && m_Panel->clipping != UIClipping::None) RestrictWithinBounds(false);
        return;
    }
    m_Scroll = 0;
    m_Momentum = {0, 0, 0};
    auto* sp = GetComponent<SpringPanel>();
    // A spring still at work holds back the stop callback until a later frame finds it disabled.
    if (sp && sp->enabled()) return;
    if (m_Gliding) {
        m_Gliding = false;
        if (onStoppedMoving) onStoppedMoving();
    }
}

void UIScrollView::ResetPosition() {
    if (!m_Panel) return;
    DisableSpring();
    ResetMomentum();
    m_Panel->transform()->localPosition = {0, 0, 0};
    m_Panel->clipOffset = {0, 0};
    // Zeroing alone may leave the content outside the clip region, so the remaining offset is
    // applied at once.
    RestrictWithinBounds(true);
}

}  // namespace engine
