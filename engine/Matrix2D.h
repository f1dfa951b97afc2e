#pragma once
#include <cmath>

#include "engine/Math.h"

namespace engine {

class Transform;

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty; z rides along (z' = z + tz).
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this * o: apply o first
    Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, o.tz + tz};
    }
    Matrix2D Inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0, -tz};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
    // the larger of the two axis lengths: how many target units one source unit covers
    float MaxScale() const { return std::fmax(std::hypot(a, b), std::hypot(c, d)); }
    bool Flips() const { return a * d - b * c < 0; }

    static Matrix2D Translate(float x, float y, float z = 0) { return {1, 0, 0, 1, x, y, z}; }
    static Matrix2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0, 0}; }
    // mirror through a point along x and / or y
    static Matrix2D MirrorAbout(Vector2 c, bool x, bool y) {
        float sx = x ? -1.f : 1.f, sy = y ? -1.f : 1.f;
        return {sx, 0, 0, sy, c.x - sx * c.x, c.y - sy * c.y, 0};
    }
    static Matrix2D TRS(Vector3 pos, float degrees, Vector3 scale);
    // local -> world of a transform (parents included)
    static Matrix2D LocalToWorld(const Transform* t);
};

}  // namespace engine
