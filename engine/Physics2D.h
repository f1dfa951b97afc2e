#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;

// Point queries against the active 2D colliders.
class Physics2D {
public:
    // the topmost collider at a world point (draw order, see Renderer), or null
    static Collider2D* OverlapPoint(Vector2 worldPoint, int layerMask = -1);
    // every collider at the point, topmost first
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint, int layerMask = -1);
};

}  // namespace engine
