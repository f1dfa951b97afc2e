/*
 * Holds the size and pivot geometry shared by the UI widgets. SetDimensions changes the size,
 * localRect derives the rectangle from it, and corners, bounds and collider all follow from that
 * rectangle.
 */
#include "engine/UIWidget.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Matrix2D.h"

namespace engine {

void UIWidget::SetDimensions(float w, float h) {
    // Postponed size work runs first; left pending, it could later replace the size set here.
    Settle();
    if (w == m_Width && h == m_Height) return;
    m_Width = w < 0 ? 0 : w;
    m_Height = h < 0 ? 0 : h;
    OnDimensionsChanged();
    if (autoResizeBoxCollider) ResizeCollider();
}

Vector2 UIWidget::PivotOffset(UIPivot p) {
    switch (p) {
        case UIPivot::TopLeft: return {0, 1};
        case UIPivot::Top: return {0.5f, 1};
        case UIPivot::TopRight: return {1, 1};
        case UIPivot::Left: return {0, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1, 0.5f};
        case UIPivot::BottomLeft: return {0, 0};
        case UIPivot::Bottom: return {0.5f, 0};
        case UIPivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

Vector2 UIWidget::pivotOffset() const { return PivotOffset(pivot); }

Rect UIWidget::localRect() const {
    Settle();
    Vector2 p = pivotOffset();
    // The object's origin is the pivot: a 200 x 50 widget with pivot Left has its lower left
    // corner at (0, -25).
    return {-p.x * m_Width, -p.y * m_Height, m_Width, m_Height};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    Rect r = localRect();
    Matrix2D m = Matrix2D::LocalToWorld(transform());
    float z = transform()->position().z;
    auto w = [&](float x, float y) {
        Vector2 q = m.Apply({x, y});
        return Vector3{q.x, q.y, z};
    };
    return {w(r.x, r.y), w(r.x, r.yMax()), w(r.xMax(), r.yMax()), w(r.xMax(), r.y)};
}

Bounds UIWidget::bounds() const { return WorldBoundsOf(transform(), localRect()); }

void UIWidget::ResizeCollider() {
    if (!gameObject) return;
    auto* box = GetComponent<BoxCollider2D>();
    if (!box) return;
    Rect r = localRect();
    // With a pivot off the centre the box must shift too: pivot Left at width 200 gives an offset
    // of x = 100.
    box->offset = r.center();
    box->size = {r.width, r.height};
}

}  // namespace engine
