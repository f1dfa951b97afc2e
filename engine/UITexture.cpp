/*
 * Draws a named picture, or the part of it chosen by uvRect, over the widget. Render clips that
 * part to the picture and shrinks the drawn rectangle to match.
 */
#include "engine/UITexture.h"

#include <algorithm>

#include "engine/RenderContext.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"

namespace engine {

void UITexture::SetTexture(const std::string& name) {
    m_Name = name;
    m_Sprite = name.empty() ? nullptr : SpriteAtlas::Get(name);
}

void UITexture::MakePixelPerfect() {
    if (m_Sprite) SetDimensions(m_Sprite->width * uvRect.width, m_Sprite->height * uvRect.height);
}

void UITexture::Render(RenderContext& ctx) {
    if (!m_Sprite || m_Color.a <= 0 || uvRect.width <= 0 || uvRect.height <= 0) return;
    // a part asked for past the picture's edge has nothing to show: draw only the part inside,
    // on the same share of the widget
    Rect uv = Rect::Intersect(uvRect, {0, 0, 1, 1});
    if (uv.width <= 0 || uv.height <= 0) return;
    Rect r = localRect();
    // With uvRect x 0.5 and width 1 on a 200 wide widget, uv covers 0.5..1 and only the left 100
    // units are drawn.
    Rect drawn = Rect::MinMax(r.x + (uv.x - uvRect.x) / uvRect.width * r.width,
                              r.y + (uv.y - uvRect.y) / uvRect.height * r.height,
                              r.x + (uv.xMax() - uvRect.x) / uvRect.width * r.width,
                              r.y + (uv.yMax() - uvRect.y) / uvRect.height * r.height);
    Matrix2D m = ctx.LocalToPixel(transform());
    // Showing half the picture on the same widget doubles the stretch, so a finer region is
    // requested.
    float stretch = std::max(m_Width / (m_Sprite->width * uvRect.width), m_Height / (m_Sprite->height * uvRect.height));
    TextureRegion tex = ctx.renderer.SpriteRegion(*m_Sprite, m.MaxScale() * stretch);
    Color c[4] = {m_Color, m_Color, m_Color, m_Color};
    // The vertical range is flipped to count from the top: y 0.25..0.5 becomes 0.5..0.75.
    ctx.Quad(tex, BlendMode::Alpha, m, drawn, c, uv.x, 1 - uv.yMax(), uv.xMax(), 1 - uv.y);
}

}  // namespace engine
