/*
 * Draws a named atlas sprite inside the widget's rectangle. SetSpriteName resolves the name to a
 * sprite, and Render picks sliced, filled or plain drawing from it; without a sprite it draws
 * nothing.
 */
#include "engine/UISprite.h"

#include <algorithm>

#include "engine/RenderContext.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"

namespace engine {

void UISprite::SetSpriteName(const std::string& name) {
    // An unchanged name is looked up again only while it has no sprite, so a failed lookup can be
    // retried.
    if (name == m_Name && (m_Sprite || name.empty())) return;
    m_Name = name;
    m_Sprite = name.empty() ? nullptr : SpriteAtlas::Get(name);
}

void UISprite::MakePixelPerfect() {
    if (m_Sprite) SetDimensions(m_Sprite->width, m_Sprite->height);
}

void UISprite::Render(RenderContext& ctx) {
    if (!m_Sprite || m_Color.a <= 0 || m_Width <= 0 || m_Height <= 0) return;
    Matrix2D m = ctx.LocalToPixel(transform());
    float perUnit = m.MaxScale();
    Rect r = localRect();
    // A sliced sprite without borders falls through to the plain stretched quad.
    if (type == UISpriteType::Sliced && m_Sprite->border.any()) {
        TextureRegion tex = ctx.renderer.SpriteRegion(*m_Sprite, perUnit);
        if (flipX || flipY) m = m * Matrix2D::MirrorAbout(r.center(), flipX, flipY);
        SpriteGeometry::Sliced(ctx, tex, blend, m, r, *m_Sprite, 1, m_Color);
        return;
    }
    // The axis stretched most sets the requested resolution: a 50 x 50 sprite on a 200 x 100
    // widget asks for 4 times the scale.
    float stretch = std::max(m_Width / m_Sprite->width, m_Height / m_Sprite->height);
    TextureRegion tex = ctx.renderer.SpriteRegion(*m_Sprite, perUnit * stretch);
    if (type == UISpriteType::Filled) {
        if (flipX || flipY) m = m * Matrix2D::MirrorAbout(r.center(), flipX, flipY);
        SpriteGeometry::Filled(ctx, tex, blend, m, r, fillDirection, fillAmount, invert, m_Color);
        return;
    }
    ctx.Quad(tex, blend, m, r, m_Color, flipX, flipY);
}

}  // namespace engine
