/*
 * Draws text in the scene from a cached layout. Changing the text or taking the editable style
 * marks it stale, and layout() rebuilds it on next use; size and Render go through that, while
 * bounds() uses the cache as it stands.
 */
#include "engine/TextMesh.h"

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/IFontMetrics.h"
#include "engine/RenderContext.h"

namespace engine {

void TextMesh::SetText(const std::string& t) {
    if (t == m_Text) return;
    m_Text = t;
    m_Dirty = true;
}

const TextLayoutResult& TextMesh::layout() {
    IFontMetrics& metrics = Graphics::renderer().fontMetrics();
    // Widths come from the metrics object, so a different one also calls for a new layout.
    if (m_Dirty || m_Metrics != &metrics) {
        m_Layout = TextLayout::Build(m_Text, m_Style, metrics);
        m_Metrics = &metrics;
        m_Dirty = false;
    }
    return m_Layout;
}

Vector2 TextMesh::size() {
    const auto& l = layout();
    return {l.width * characterSize, l.height * characterSize};
}

Rect TextMesh::LocalBox(const TextLayoutResult& l) const {
    Vector2 p = UIWidget::PivotOffset(anchor);
    float w = l.width * characterSize, h = l.height * characterSize;
    return {-p.x * w, -p.y * h, w, h};
}

Bounds TextMesh::bounds() const { return WorldBoundsOf(transform(), LocalBox(m_Layout)); }

void TextMesh::Render(RenderContext& ctx) {
    const auto& l = layout();
    if (m_Text.empty() || color.a <= 0 || l.lines.empty()) return;
    Matrix2D m = ctx.LocalToPixel(transform());
    TextureRegion tex = ctx.renderer.TextRegion(l, m.MaxScale() * characterSize);
    if (!tex.valid()) return;
    Rect box = LocalBox(l);
    float k = characterSize;
    // The region's offsets run down from the top of the text box, while y runs up here, hence the
    // subtraction from yMax.
    Rect img{box.x + tex.left * k, box.yMax() - (tex.top + tex.height) * k, tex.width * k, tex.height * k};
    Color c[4] = {color, color, color, color};
    ctx.Quad(tex, BlendMode::Alpha, m, img, c, 0, 0, 1, 1);
}

}  // namespace engine
