#include "engine/HoleCollider2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Renderer.h"

namespace engine {

bool HoleCollider2D::OverlapPoint(Vector2 p) const {
    Vector3 s = transform()->lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    Vector3 l = transform()->InverseTransformPoint({p.x, p.y, transform()->position().z});
    if (std::fabs(l.x - offset.x) > size.x * 0.5f || std::fabs(l.y - offset.y) > size.y * 0.5f) return false;
    // a point on a hole's edge belongs to the hole: two holes side by side leave no seam
    for (const Rect& h : holes)
        if (h.Contains({l.x, l.y})) return false;
    return true;
}

Bounds HoleCollider2D::bounds() const {
    return Renderer::WorldBoundsOf(transform(), Rect{offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y});
}

}  // namespace engine
