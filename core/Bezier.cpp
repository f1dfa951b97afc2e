/*
 * Evaluates curve points in Vector3 arithmetic, which the Vector2 overloads reuse by converting on
 * the way in and out.
 */
#include "core/Bezier.h"

using engine::Vector2;
using engine::Vector3;

Vector3 Bezier::Bezier2(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

Vector2 Bezier::Bezier2(Vector2 p0, Vector2 p1, Vector2 p2, float t) {
    return Bezier2(Vector3(p0), Vector3(p1), Vector3(p2), t).xy();
}

Vector3 Bezier::Bezier3(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    // Nested powers of t: at 0 only p0 remains, at 1 the terms cancel down to p3.
    return p0 + ((p1 - p0) * 3 + ((p0 - p1 * 2 + p2) * 3 + (p3 - p0 + (p1 - p2) * 3) * t) * t) * t;
}

Vector2 Bezier::Bezier3(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    return Bezier3(Vector3(p0), Vector3(p1), Vector3(p2), Vector3(p3), t).xy();
}
