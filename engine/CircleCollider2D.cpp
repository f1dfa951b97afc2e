/*
 * Works in world space with a centre moved by the transform and a scaled radius, so the shape
 * stays round under uneven scale.
 */
#include "engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

float CircleCollider2D::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    // The absolute value keeps mirrored objects solid: scale (-2, 1) doubles the radius.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
    Vector3 c = transform()->TransformPoint({offset.x, offset.y, 0});
    float r = worldRadius();
    float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

Bounds CircleCollider2D::bounds() const {
    Vector3 c = transform()->TransformPoint({offset.x, offset.y, 0});
    float r = worldRadius();
    return {c, {2 * r, 2 * r, 0}};
}

}  // namespace engine
