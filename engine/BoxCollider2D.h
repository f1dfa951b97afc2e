#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A box of size x size (local units) around offset, turning and scaling with the object.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
};

}  // namespace engine
