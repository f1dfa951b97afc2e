#pragma once
#include <vector>

#include "engine/IRenderer.h"
#include "engine/Matrix2D.h"
#include "engine/Rect.h"

namespace engine {

class Camera;
class Transform;

// What a renderer gets while it draws: the camera's mapping to window pixels, the panel's
// alpha, and helpers that turn local shapes into triangles for the back end.
class RenderContext {
public:
    RenderContext(IRenderer& r, const Camera& cam, const Matrix2D& worldToPixel)
        : renderer(r), camera(cam), worldToPixel(worldToPixel) {}

    IRenderer& renderer;
    const Camera& camera;
    Matrix2D worldToPixel;  // world -> window pixels (y down)
    float alpha = 1;        // panel alpha of the renderer being drawn

    Matrix2D LocalToPixel(const Transform* t) const;

    // a local rectangle (y up) with a texture region; corner colours in the order
    // top left, top right, bottom right, bottom left
    void Quad(const TextureRegion& tex, BlendMode blend, const Matrix2D& localToPixel, const Rect& local,
              const Color& color, bool flipX = false, bool flipY = false);
    void Quad(const TextureRegion& tex, BlendMode blend, const Matrix2D& localToPixel, const Rect& local,
              const Color corners[4], float u0, float v0, float u1, float v1);
    // local points and uvs (0..1 inside the region, v down), triangles by index
    void Triangles(const TextureRegion& tex, BlendMode blend, const Matrix2D& localToPixel, const Vector2* points,
                   const Vector2* uvs, const Color* colors, int count, const int* indices, int indexCount,
                   const Color& tint);

private:
    std::vector<Vertex> m_V;
    std::vector<int> m_I;
};

}  // namespace engine
