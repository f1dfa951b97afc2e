/*
 * Turns a mesh into textured, coloured triangles and hands them to the render context in one call.
 * Render first picks a texture region fitting the size on screen, then fills the reusable member
 * buffers. Without tiling the vertices are copied with their uvs clamped; with tiling each
 * triangle is cut into pieces that each lie within one repeat of the texture. Positions stay
 * local, and the matrix passed along takes them to pixels.
 */
#include "engine/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/RenderContext.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"

namespace engine {

namespace {
struct PV {
    Vector2 p, uv;
    Color c;
};
// Blends position, uv and colour together, so a cut edge keeps its texture and shading.
PV Lerp(const PV& a, const PV& b, float t) {
    return {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t, Color::Lerp(a.c, b.c, t)};
}
// keep the part of a polygon where uv[axis] * sign >= limit * sign
void ClipAxis(std::vector<PV>& poly, int axis, float limit, float sign) {
    std::vector<PV> out;
    // The sign picks the side kept: 1 keeps values from the limit up, -1 those up to it.
    auto inside = [&](const PV& v) { return ((axis ? v.uv.y : v.uv.x) - limit) * sign >= 0; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const PV& a = poly[i];
        const PV& b = poly[(i + 1) % poly.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) {
            // The edge crosses the limit, so da and db differ and the division is sound. With uv
            // 0.5 and 1.5 and limit 1, da is -0.5 and db 0.5, which gives t 0.5.
            float da = (axis ? a.uv.y : a.uv.x) - limit, db = (axis ? b.uv.y : b.uv.x) - limit;
            out.push_back(Lerp(a, b, da / (da - db)));
        }
    }
    poly.swap(out);
}
}  // namespace

void MeshRenderer::SetTexture(const std::string& name) { m_Sprite = name.empty() ? nullptr : SpriteAtlas::Get(name); }

Bounds MeshRenderer::bounds() const {
    // An empty mesh still reports a place: a box of no size at the object.
    if (!mesh || mesh->vertices.empty()) return {transform()->position(), {0, 0, 0}};
    Bounds lb = mesh->bounds();
    Vector3 a = lb.min(), b = lb.max();
    return WorldBoundsOf(transform(), Rect::MinMax(a.x, a.y, b.x, b.y));
}

void MeshRenderer::Render(RenderContext& ctx) {
    if (!mesh || mesh->triangles.empty() || color.a <= 0 || !mesh->IsValid()) return;
    Matrix2D m = ctx.LocalToPixel(transform());
    TextureRegion tex;
    tex.texture = 0;  // plain colour
    if (m_Sprite) {
        Bounds lb = mesh->bounds();
        float extent = std::max(lb.size.x, lb.size.y) * m.MaxScale();  // pixels the texture may cover
        float reps = std::max(std::fabs(textureScale.x), std::fabs(textureScale.y));
        // Estimates target pixels per texture pixel: 400 pixels covered by a 100 pixel sprite
        // repeated twice asks for scale 2. Repeats below one do not raise it.
        tex = ctx.renderer.SpriteRegion(*m_Sprite, std::max(0.1f, extent / std::max(m_Sprite->width, m_Sprite->height) /
                                                                     std::max(1.f, reps)));
        if (!tex.valid()) return;
    }
    const auto& V = mesh->vertices;
    size_t n = V.size();
    auto uvAt = [&](size_t i) {
        Vector2 u = mesh->uv.empty() ? Vector2{} : mesh->uv[i];
        return Vector2{u.x * textureScale.x + textureOffset.x, u.y * textureScale.y + textureOffset.y};
    };
    auto colAt = [&](size_t i) { return mesh->colors.empty() ? Color::white() : mesh->colors[i]; };
    m_P.clear();
    m_UV.clear();
    m_C.clear();
    m_I.clear();
    if (!repeatTexture || !m_Sprite) {
        for (size_t i = 0; i < n; ++i) {
            Vector2 u = uvAt(i);
            m_P.push_back({V[i].x, V[i].y});
            // Mesh v points up while the region's v points down, hence the flip.
            m_UV.push_back({std::clamp(u.x, 0.f, 1.f), 1 - std::clamp(u.y, 0.f, 1.f)});
            m_C.push_back(colAt(i));
        }
        m_I = mesh->triangles;
    } else {
        // cut every triangle at whole-number uv lines and shift each piece into 0..1
        const auto& T = mesh->triangles;
        for (size_t t = 0; t + 2 < T.size(); t += 3) {
            PV tri[3];
            for (int k = 0; k < 3; ++k) {
                size_t i = (size_t)T[t + (size_t)k];
                tri[k] = {{V[i].x, V[i].y}, uvAt(i), colAt(i)};
            }
            float u0 = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x}), u1 = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
            float v0 = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y}), v1 = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
            // Taking one off the ceiling keeps an edge on a seam out of the next cell: u from 0.2
            // to 2 covers cells 0 and 1. The max keeps one cell when u is constant.
            int cu0 = (int)std::floor(u0), cu1 = std::max(cu0, (int)std::ceil(u1) - 1);
            int cv0 = (int)std::floor(v0), cv1 = std::max(cv0, (int)std::ceil(v1) - 1);
            if ((cu1 - cu0 + 1) * (cv1 - cv0 + 1) > 256) continue;  // absurd tiling: skip the triangle
            for (int cu = cu0; cu <= cu1; ++cu)
                for (int cv = cv0; cv <= cv1; ++cv) {
                    std::vector<PV> poly(tri, tri + 3);
                    // Four cuts leave the part of the triangle inside this cell, possibly nothing.
                    ClipAxis(poly, 0, (float)cu, 1);
                    ClipAxis(poly, 0, (float)cu + 1, -1);
                    ClipAxis(poly, 1, (float)cv, 1);
                    ClipAxis(poly, 1, (float)cv + 1, -1);
                    if (poly.size() < 3) continue;
                    int base = (int)m_P.size();
                    for (auto& v : poly) {
                        m_P.push_back(v.p);
                        m_UV.push_back({std::clamp(v.uv.x - (float)cu, 0.f, 1.f), 1 - std::clamp(v.uv.y - (float)cv, 0.f, 1.f)});
                        m_C.push_back(v.c);
                    }
                    // A clipped triangle stays convex, so a fan from its first corner fills it;
                    // five corners give three triangles.
                    for (size_t k = 1; k + 1 < poly.size(); ++k) m_I.insert(m_I.end(), {base, base + (int)k, base + (int)k + 1});
                }
        }
    }
    ctx.Triangles(tex, blend, m, m_P.data(), m_UV.data(), m_C.data(), (int)m_P.size(), m_I.data(), (int)m_I.size(), color);
}

}  // namespace engine
