/*
 * Builds text layouts when they are needed and draws each as one textured quad. A setter marks the
 * label dirty and either lays it out at once or adds it to a static list shared by all labels. The
 * readers and Render go through Update_, which takes the label off that list and calls LayOut.
 * LayOut rebuilds only when its inputs differ from those of the last build, then writes the text's
 * size to the widget in the resizing modes.
 */
#include "engine/UILabel.h"

#include <cmath>
#include <vector>

#include "engine/Graphics.h"
#include "engine/IFontMetrics.h"
#include "engine/RenderContext.h"

namespace engine {

namespace {
// the labels whose layout is stale, for SettleAll (never freed: labels may outlive statics)
std::vector<UILabel*>& Pending() {
    static auto* list = new std::vector<UILabel*>;
    return *list;
}
}  // namespace

UILabel::UILabel() { m_Style.fontSize = 24; }

UILabel::~UILabel() {
    // The list holds raw pointers, so a label must leave it before it dies.
    if (m_SizePending) RemovePending();
}

void UILabel::AddPending() {
    auto& list = Pending();
    m_SizePending = true;
    m_PendingSlot = list.size();
    list.push_back(this);
}

void UILabel::RemovePending() {
    // Removes without shifting the rest: the last label takes over the freed slot and its
    // m_PendingSlot is updated. With A, B, C waiting, removing A leaves C, B. Call it only while
    // m_SizePending is set, since the slot means nothing otherwise.
    auto& list = Pending();
    UILabel* last = list.back();
    list[m_PendingSlot] = last;
    last->m_PendingSlot = m_PendingSlot;
    list.pop_back();
    m_SizePending = false;
}

void UILabel::SettleAll() {
    // Each SettleSize takes its own label off the list, so the loop works from the back until
    // nothing is left instead of iterating over a list that changes.
    auto& list = Pending();
    while (!list.empty()) list.back()->SettleSize();
}

size_t UILabel::pendingCount() { return Pending().size(); }

void UILabel::SetText(const std::string& t) {
    if (t == m_Text) return;
    // Must come before the assignment: a waiting label whose collider follows its size is laid out
    // here with the old text.
    BeforeChange();
    m_Text = t;
    MarkDirty();
}
void UILabel::SetFont(const std::string& name) {
    if (name == m_Style.font) return;
    BeforeChange();
    m_Style.font = name;
    MarkDirty();
}
void UILabel::SetFontSize(float s) {
    if (s == m_Style.fontSize) return;
    BeforeChange();
    m_Style.fontSize = s;
    MarkDirty();
}
void UILabel::SetAlignment(TextAlignment a) {
    BeforeChange();
    m_Style.alignment = a;
    MarkDirty();
}
// the box a stale layout would have resized (or shrunk into) under the old mode is laid out first
void UILabel::SetOverflow(UILabelOverflow o) {
    if (m_SizePending) SettleSize();
    m_Overflow = o;
    MarkDirty();
}
void UILabel::ShrinkInto(float w, float h) {
    if (m_SizePending) SettleSize();
    // Set before the box, because a layout started by the new size under ResizeFreely would put
    // the text's own size back.
    m_Overflow = UILabelOverflow::ShrinkContent;
    SetDimensions(w, h);
    MarkDirty();
}
void UILabel::SetSpacingY(float s) {
    BeforeChange();
    m_Style.spacingY = s;
    MarkDirty();
}
void UILabel::SetMaxLineCount(int n) {
    BeforeChange();
    m_Style.maxLines = n;
    MarkDirty();
}
void UILabel::SetSupportEncoding(bool markup) {
    BeforeChange();
    m_Style.markup = markup;
    MarkDirty();
}
void UILabel::SetEffect(TextEffect e, const Color& c, Vector2 d) {
    BeforeChange();
    m_Style.effect = e;
    m_Style.effectColor = c;
    m_Style.effectDistance = d;
    MarkDirty();
}
void UILabel::SetLanguage(const std::string& lang) {
    // the same forms again lay out nothing new, unless the metrics changed since the layout
    if (lang == m_Style.language && (m_SizePending || m_Metrics == &Graphics::renderer().fontMetrics())) return;
    BeforeChange();
    m_Style.language = lang;
    MarkDirty();
}

void UILabel::OnDimensionsChanged() {
    // LayOut and MakePixelPerfect raise m_Resizing around their own size writes, so these do not
    // make the layout just built stale again.
    if (!m_Resizing) MarkDirty();
}

void UILabel::Update_() {
    // LayOut is called either way, because a new label is dirty without being on the list and the
    // metrics object can change under a clean one. Right after SettleSize it returns early.
    if (m_SizePending) SettleSize();
    LayOut();
}

void UILabel::SettleSize() {
    // Leaving the list first also clears m_SizePending, so a check of that flag made during LayOut
    // does not settle the label a second time.
    RemovePending();
    // the sizes it catches up on were set while its collider did not follow the size
    const bool follow = autoResizeBoxCollider;
    autoResizeBoxCollider = false;
    LayOut();
    autoResizeBoxCollider = follow;
}

void UILabel::LayOut() {
    IFontMetrics* metrics = &Graphics::renderer().fontMetrics();
    if (!m_Dirty && metrics == m_Metrics) return;
    const bool sameMetrics = metrics == m_Metrics;
    m_Metrics = metrics;
    m_Dirty = false;
    TextStyle st = m_Style;
    st.wrapWidth = m_Overflow == UILabelOverflow::ResizeFreely ? 0 : m_Width;
    if (m_Overflow == UILabelOverflow::ClampContent && m_Height > 0) {
        // n lines need n line heights but only n - 1 gaps, so one gap is added to the height
        // before dividing: height 100, lines of 30 and spacing 5 give 105 / 35 = 3 lines, where
        // 100 / 35 would give 2. At least one line is kept, and a positive m_Style.maxLines still
        // caps the count.
        int fit = (int)std::floor((m_Height + st.spacingY) / (st.fontSize * TextLayout::kLineHeight + st.spacingY));
        st.maxLines = st.maxLines > 0 ? std::min(st.maxLines, std::max(1, fit)) : std::max(1, fit);
    }
    // the layout is a function of these alone (the box too, where the text shrinks into it)
    const bool shrink = m_Overflow == UILabelOverflow::ShrinkContent;
    if (m_Built && sameMetrics && m_BuiltOverflow == m_Overflow && st == m_BuiltStyle && m_BuiltText == m_Text &&
        (!shrink || (m_BuiltWidth == m_Width && m_BuiltHeight == m_Height))) {
        // st holds the requested size, but the layout being reused may have been shrunk, so the
        // size it was built with is restored.
        st.fontSize = m_UsedSize;
    } else {
        m_Built = true;
        // Recorded before Relayout lowers st.fontSize, so the next comparison is between requested
        // sizes.
        m_BuiltStyle = st;
        m_BuiltText = m_Text;
        m_BuiltOverflow = m_Overflow;
        m_BuiltWidth = m_Width;
        m_BuiltHeight = m_Height;
        Relayout(st, *metrics);
    }
    m_UsedSize = st.fontSize;
    m_Resizing = true;
    // Runs for a reused layout too, so a size set from outside in a resizing mode goes back to the
    // text's size.
    if (m_Overflow == UILabelOverflow::ResizeFreely) SetDimensions(std::ceil(m_Layout.width), std::ceil(m_Layout.height));
    else if (m_Overflow == UILabelOverflow::ResizeHeight) SetHeight(std::ceil(m_Layout.height));
    m_Resizing = false;
}

void UILabel::Relayout(TextStyle& st, IFontMetrics& metrics) {
    m_Layout = TextLayout::Build(m_Text, st, metrics);
    if (m_Overflow == UILabelOverflow::ShrinkContent) {
        // smaller steps until it fits; never below a quarter of the size
        float size = st.fontSize;
        float widest = 0;
        for (auto& l : m_Layout.lines) widest = std::max(widest, l.width);
        // Width is checked as well as height, since a line may still come out wider than the box.
        // Rounding down makes every step smaller: from 24 it tries 22, 20, 18 and so on to 6,
        // where it stops even if the text does not fit.
        while ((m_Layout.height > m_Height + 0.01f || widest > m_Width + 0.01f) && size > m_Style.fontSize * 0.25f) {
            size = std::floor(size * 0.92f);
            st.fontSize = size;
            m_Layout = TextLayout::Build(m_Text, st, metrics);
            widest = 0;
            for (auto& l : m_Layout.lines) widest = std::max(widest, l.width);
        }
    }
}

const TextLayoutResult& UILabel::layout() {
    Update_();
    return m_Layout;
}

Vector2 UILabel::printedSize() {
    Update_();
    float widest = 0;
    for (auto& l : m_Layout.lines) widest = std::max(widest, l.width);
    return {widest, m_Layout.height};
}

int UILabel::missingGlyphs() {
    Update_();
    return m_Layout.missingGlyphs;
}

void UILabel::MakePixelPerfect() {
    Update_();
    Vector2 s = printedSize();
    m_Resizing = true;
    SetDimensions(std::ceil(s.x), std::ceil(s.y));
    m_Resizing = false;
}

void UILabel::Render(RenderContext& ctx) {
    Update_();
    if (m_Text.empty() || m_Color.a <= 0 || m_Layout.lines.empty()) return;
    Matrix2D m = ctx.LocalToPixel(transform());
    float scale = m.MaxScale();
    TextureRegion tex = ctx.renderer.TextRegion(m_Layout, scale);
    if (!tex.valid()) return;
    Rect r = localRect();
    // the text box sits at the top of the widget, moved down by the pivot when the widget is taller
    float boxTop = r.yMax() - (r.height - m_Layout.height) * (1 - pivotOffset().y);
    float boxLeft = r.x + (m_Layout.width < r.width ? (r.width - m_Layout.width) * pivotOffset().x : 0);
    // In the other modes the layout was built for the widget's width, so the pivot does not shift
    // it sideways.
    if (m_Overflow != UILabelOverflow::ResizeFreely) boxLeft = r.x;
    // tex.top counts down from the box top while y runs up, so top and height are both subtracted
    // to reach the lower edge.
    Rect img{boxLeft + tex.left, boxTop - tex.top - tex.height, tex.width, tex.height};
    Color c[4] = {m_Color, m_Color, m_Color, m_Color};
    if (applyGradient) {
        auto mul = [](Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; };
        c[0] = c[1] = mul(m_Color, gradientTop);
        c[2] = c[3] = mul(m_Color, gradientBottom);
    }
    ctx.Quad(tex, BlendMode::Alpha, m, img, c, 0, 0, 1, 1);
}

}  // namespace engine
