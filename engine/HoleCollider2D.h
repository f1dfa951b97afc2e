#pragma once
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Rect.h"

namespace engine {

// A box of size x size around offset (local units) that the pointer meets everywhere but
// inside its holes (local rectangles): a dim layer that lets touches through its cut-outs
// to whatever lies behind, and stops every other touch.
class HoleCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    std::vector<Rect> holes;

    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
};

}  // namespace engine
