/*
 * Keeps a box as centre and full size and derives the corners on demand, so growing it goes to
 * corners and back through MinMax.
 */
#pragma once
#include <algorithm>

#include "engine/Math.h"

namespace engine {

// World-space axis-aligned box (z kept for the draw-order depth).
struct Bounds {
    Vector3 center;
    Vector3 size;
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    // Depth is ignored and points on the edge count as inside.
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y;
    }
    static Bounds MinMax(Vector3 a, Vector3 b) { return {(a + b) * 0.5f, b - a}; }
    // On x, a box from 0 to 2 given 5 becomes centre 2.5, size 5.
    void Encapsulate(Vector3 p) {
        Vector3 a = min(), b = max();
        a = {std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)};
        b = {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)};
        *this = MinMax(a, b);
    }
};

}  // namespace engine
