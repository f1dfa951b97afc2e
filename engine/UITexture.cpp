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
    Matrix2D m = ctx.LocalToPixel(transform());
    float stretch = std::max(m_Width / (m_Sprite->width * uvRect.width), m_Height / (m_Sprite->height * uvRect.height));
    TextureRegion tex = ctx.renderer.SpriteRegion(*m_Sprite, m.MaxScale() * stretch);
    Color c[4] = {m_Color, m_Color, m_Color, m_Color};
    ctx.Quad(tex, BlendMode::Alpha, m, localRect(), c, uvRect.x, 1 - uvRect.yMax(), uvRect.xMax(), 1 - uvRect.y);
}

}  // namespace engine
