/*
 * Turns local shapes into pixel-space vertices and hands them to the renderer. The single-colour
 * Quad only prepares corner colours and texture ends for the other Quad, while Triangles takes
 * free meshes. Both drawing paths map 0..1 coordinates into the texture region and multiply the
 * panel alpha into each vertex, so callers pass colours without it.
 */
#include "engine/RenderContext.h"

#include "engine/Transform.h"

namespace engine {

namespace {
Color WithAlpha(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
}

// The right-hand matrix applies first: local to world, then world to pixels.
Matrix2D RenderContext::LocalToPixel(const Transform* t) const { return worldToPixel * Matrix2D::LocalToWorld(t); }

void RenderContext::Quad(const TextureRegion& tex, BlendMode blend, const Matrix2D& m, const Rect& r, const Color& color,
                         bool flipX, bool flipY) {
    Color c[4] = {color, color, color, color};
    // Flipping swaps the ends: flipX gives u0 = 1 and u1 = 0, so the image runs backwards over the
    // same rectangle.
    float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = flipY ? 1.f : 0.f, v1 = 1.f - v0;
    Quad(tex, blend, m, r, c, u0, v0, u1, v1);
}

void RenderContext::Quad(const TextureRegion& tex, BlendMode blend, const Matrix2D& m, const Rect& r,
                         const Color corners[4], float u0, float v0, float u1, float v1) {
    if (!tex.valid()) return;
    auto U = [&](float u) { return tex.u0 + (tex.u1 - tex.u0) * u; };
    auto V = [&](float v) { return tex.v0 + (tex.v1 - tex.v0) * v; };
    // Local y points up and v points down, so the top corners at yMax pair with v0.
    Vector2 p[4] = {{r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, {r.x, r.y}};
    float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 q = m.Apply(p[i]);
        v[i] = {q.x, q.y, WithAlpha(corners[i], alpha), U(uv[i][0]), V(uv[i][1])};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    // a whole opaque image at full alpha needs no blending (much cheaper in software)
    if (blend == BlendMode::Alpha && tex.opaque && u0 >= 0 && u1 <= 1 && v0 >= 0 && v1 <= 1) {
        bool solid = true;
        // Tested after the panel alpha went in, so a fading panel keeps blending.
        for (auto& x : v) solid = solid && x.color.a >= 1;
        if (solid) blend = BlendMode::Opaque;
    }
    renderer.Draw(tex.texture, blend, v, 4, idx, 6);
}

void RenderContext::Triangles(const TextureRegion& tex, BlendMode blend, const Matrix2D& m, const Vector2* points,
                              const Vector2* uvs, const Color* colors, int count, const int* indices, int indexCount,
                              const Color& tint) {
    if (!tex.valid() || count <= 0 || indexCount <= 0) return;
    m_V.resize((size_t)count);
    for (int i = 0; i < count; ++i) {
        Vector2 q = m.Apply(points[i]);
        Color c = colors ? Color{colors[i].r * tint.r, colors[i].g * tint.g, colors[i].b * tint.b, colors[i].a * tint.a} : tint;
        // Without uvs, every vertex samples the region's u0, v0 corner.
        float u = uvs ? uvs[i].x : 0, v = uvs ? uvs[i].y : 0;
        m_V[(size_t)i] = {q.x, q.y, WithAlpha(c, alpha), tex.u0 + (tex.u1 - tex.u0) * u, tex.v0 + (tex.v1 - tex.v0) * v};
    }
    renderer.Draw(tex.texture, blend, m_V.data(), count, indices, indexCount);
}

}  // namespace engine
