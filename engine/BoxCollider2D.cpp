/*
 * Hit tests move the point into the object's local space, where the box stays upright however the
 * object is turned.
 */
#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Renderer.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    Vector3 l = transform()->InverseTransformPoint({p.x, p.y, transform()->position().z});
    Vector3 s = transform()->lossyScale();
    // A zero scale flattens the box to no area, so nothing hits it.
    if (s.x == 0 || s.y == 0) return false;
    return std::fabs(l.x - offset.x) <= size.x * 0.5f && std::fabs(l.y - offset.y) <= size.y * 0.5f;
}

Bounds BoxCollider2D::bounds() const {
    return Renderer::WorldBoundsOf(transform(), Rect{offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y});
}

}  // namespace engine
