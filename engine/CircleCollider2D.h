#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A circle of radius (local units, scaled by the larger axis of the object's scale).
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
    float worldRadius() const;
};

}  // namespace engine
