/*
 * Declares stateless curve evaluation for 2D and 3D points, running from the first point at t = 0
 * to the last at t = 1.
 */
#pragma once
#include "engine/Math.h"

// Quadratic and cubic Bezier points (t is not clamped).
class Bezier {
public:
    static engine::Vector3 Bezier2(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    static engine::Vector2 Bezier2(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, float t);
    static engine::Vector3 Bezier3(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t);
    static engine::Vector2 Bezier3(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3, float t);
};
