#pragma once
#include "engine/IRenderer.h"
#include "engine/Matrix2D.h"
#include "engine/Rect.h"

namespace engine {

class RenderContext;
struct Sprite;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Triangles for the ways a sprite covers a rectangle: whole, nine-sliced, or filled.
class SpriteGeometry {
public:
    // borderScale: local units per sprite unit for the slice insets
    static void Sliced(RenderContext& ctx, const TextureRegion& tex, BlendMode blend, const Matrix2D& m,
                       const Rect& local, const Sprite& sprite, float borderScale, const Color& color);
    // amount 0..1; Horizontal fills from the left, Vertical from the bottom, Radial360
    // clockwise from the top (invert: the other way)
    static void Filled(RenderContext& ctx, const TextureRegion& tex, BlendMode blend, const Matrix2D& m,
                       const Rect& local, FillMethod method, float amount, bool invert, const Color& color);
};

}  // namespace engine
