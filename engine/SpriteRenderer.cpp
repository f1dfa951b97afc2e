/*
 * Draws one sprite at its object's transform. SetSprite resolves a name to a shared record,
 * localRect sizes and places it around the pivot, and Render picks a texture for the on-screen
 * scale and draws a plain quad or a nine-slice.
 */
#include "engine/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/RenderContext.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteGeometry.h"

namespace engine {

void SpriteRenderer::SetSprite(const std::string& name) { m_Sprite = name.empty() ? nullptr : SpriteAtlas::Get(name); }

const std::string& SpriteRenderer::spriteName() const {
    // Static, so the returned reference stays valid when there is no sprite.
    static const std::string none;
    return m_Sprite ? m_Sprite->name : none;
}

Rect SpriteRenderer::localRect() const {
    if (!m_Sprite) return {};
    float w = drawMode == SpriteDrawMode::Sliced ? size.x : m_Sprite->width / m_Sprite->pixelsPerUnit;
    float h = drawMode == SpriteDrawMode::Sliced ? size.y : m_Sprite->height / m_Sprite->pixelsPerUnit;
    // Puts the pivot at the local origin: 128 units at 100 per unit with pivot 0.5 span -0.64 to
    // 0.64.
    return {-m_Sprite->pivot.x * w, -m_Sprite->pivot.y * h, w, h};
}

Bounds SpriteRenderer::bounds() const { return WorldBoundsOf(transform(), localRect()); }

void SpriteRenderer::Render(RenderContext& ctx) {
    if (!m_Sprite || color.a <= 0) return;
    Matrix2D m = ctx.LocalToPixel(transform());
    float scale = m.MaxScale() / m_Sprite->pixelsPerUnit;  // window pixels per sprite unit
    if (drawMode == SpriteDrawMode::Simple) {
        TextureRegion tex = ctx.renderer.SpriteRegion(*m_Sprite, scale);
        ctx.Quad(tex, blend, m, localRect(), color, flipX, flipY);
        return;
    }
    TextureRegion tex = ctx.renderer.SpriteRegion(*m_Sprite, scale);
    Rect r = localRect();
    // Multiplied on the right, so the mirroring happens in local space before the object's
    // transform.
    if (flipX || flipY) m = m * Matrix2D::MirrorAbout(r.center(), flipX, flipY);
    SpriteGeometry::Sliced(ctx, tex, blend, m, r, *m_Sprite, 1.f / m_Sprite->pixelsPerUnit, color);
}

}  // namespace engine
