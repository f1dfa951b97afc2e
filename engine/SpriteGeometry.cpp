/*
 * Builds the positions, texture coordinates and indices for sliced and partly filled sprites and
 * hands them to the render context. Sliced makes a 4 by 4 grid of points; Filled crops a quad for
 * the straight fills and builds a triangle fan for the radial one. Texture v runs downwards while
 * local y runs upwards, so the two are paired in opposite order throughout.
 */
#include "engine/SpriteGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/RenderContext.h"
#include "engine/Sprite.h"

namespace engine {

void SpriteGeometry::Sliced(RenderContext& ctx, const TextureRegion& tex, BlendMode blend, const Matrix2D& m,
                            const Rect& r, const Sprite& s, float scale, const Color& color) {
    if (!tex.valid() || s.width <= 0 || s.height <= 0) return;
    float l = s.border.left * scale, rt = s.border.right * scale, b = s.border.bottom * scale, t = s.border.top * scale;
    // a rectangle smaller than its corners squeezes them
    if (l + rt > r.width && l + rt > 0) {
        // Both insets shrink by one factor and keep their ratio: 30 and 10 in a width of 20 become
        // 15 and 5, leaving the middle column empty.
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.yMax(), r.yMax() - t, r.y + b, r.y};  // top to bottom
    // Taken from the unscaled borders, so squeezed corners still show their whole artwork.
    float us[4] = {0, s.border.left / s.width, 1 - s.border.right / s.width, 1};
    float vs[4] = {0, s.border.top / s.height, 1 - s.border.bottom / s.height, 1};
    Vector2 p[16], uv[16];
    // Upright, the grid goes to whole pixels first: the nine parts then meet on the same pixel
    // edge at any scale (a renderer that draws each part as its own rectangle rounds each
    // one's position and size apart, which opens one-pixel seams while a popup scales).
    bool upright = m.b == 0 && m.c == 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            Vector2 q{xs[x], ys[y]};
            // Upright points are already in pixels here; rotated or skewed ones stay local and are
            // transformed by the draw matrix.
            p[y * 4 + x] = upright ? Vector2{std::round(m.a * q.x + m.tx), std::round(m.d * q.y + m.ty)} : q;
            uv[y * 4 + x] = {us[x], vs[y]};
        }
    Matrix2D draw = m;
    // The points already include m, so only its depth is left to apply.
    if (upright) draw = Matrix2D::Translate(0, 0, m.tz);
    int idx[54];
    int n = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            int i0 = y * 4 + x;
            // Two triangles per cell sharing the diagonal; nine cells of six indices fill the 54
            // entries.
            int q[6] = {i0, i0 + 1, i0 + 5, i0, i0 + 5, i0 + 4};
            for (int k : q) idx[n++] = k;
        }
    ctx.Triangles(tex, blend, draw, p, uv, nullptr, 16, idx, n, color);
}

void SpriteGeometry::Filled(RenderContext& ctx, const TextureRegion& tex, BlendMode blend, const Matrix2D& m,
                            const Rect& r, FillMethod method, float amount, bool invert, const Color& color) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (!tex.valid() || amount <= 0) return;
    Color c[4] = {color, color, color, color};
    if (method == FillMethod::Horizontal) {
        float w = r.width * amount;
        Rect part = invert ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
        // The texture is cropped by the same share as the rectangle, so the art is revealed, not
        // stretched: 0.25 inverted shows u from 0.75 to 1 on the right quarter.
        float u0 = invert ? 1 - amount : 0, u1 = invert ? 1 : amount;
        ctx.Quad(tex, blend, m, part, c, u0, 0, u1, 1);
        return;
    }
    if (method == FillMethod::Vertical) {
        float h = r.height * amount;
        Rect part = invert ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
        float v0 = invert ? 0 : 1 - amount, v1 = invert ? amount : 1;
        ctx.Quad(tex, blend, m, part, c, 0, v0, 1, v1);
        return;
    }
    // radial: a fan from the centre along the edge, clockwise from the top
    Vector2 ctr = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    auto edge = [&](float a) {  // a: radians clockwise from the top
        float dx = std::sin(a), dy = std::cos(a);
        // Distance along the ray to the vertical sides, and below to the horizontal ones; the
        // smaller is where it leaves the rectangle. The huge value stands in for a ray parallel to
        // the side and avoids a division by almost zero.
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vector2{ctr.x + dx * t, ctr.y + dy * t};
    };
    float total = amount * 2 * Mathf::PI;
    // Angle from the top to the upper right corner, 45 degrees for a square. Corners inside the
    // sweep become fan points, so the outline follows the rectangle: half of a square gives the
    // top, 45, 135 and 180 degrees, three triangles.
    float cornerA = std::atan2(hw, hh);
    float corners[4] = {cornerA, Mathf::PI - cornerA, Mathf::PI + cornerA, 2 * Mathf::PI - cornerA};
    std::vector<Vector2> pts{ctr, edge(0)};
    for (float ca : corners)
        if (ca < total) pts.push_back(edge(ca));
    pts.push_back(edge(total));
    // Mirrored before the texture coordinates are derived, so the sweep runs the other way while
    // the picture itself is not flipped.
    if (invert)
        for (auto& p : pts) p.x = 2 * ctr.x - p.x;
    std::vector<Vector2> uv;
    for (auto& p : pts) uv.push_back({(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height});
    std::vector<int> idx;
    for (size_t i = 1; i + 1 < pts.size(); ++i) idx.insert(idx.end(), {0, (int)i, (int)i + 1});
    ctx.Triangles(tex, blend, m, pts.data(), uv.data(), nullptr, (int)pts.size(), idx.data(), (int)idx.size(), color);
}

}  // namespace engine
