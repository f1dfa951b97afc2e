/*
 * Measures the label's characters as flat boxes, bends those boxes along the curve and shows them
 * through reused child labels. UpdateCurveMesh does the whole job: BuildFlat fills m_Glyphs, then
 * the corners are rewritten in place. FixedUpdate repeats it when Signature, a hash of the layout,
 * colour and size, differs from m_Built. The curve and curveScale are not in that hash, so after
 * changing them UpdateCurveMesh has to be called directly.
 */
#include "ui/widgets/ArchedText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/IFontMetrics.h"
#include "engine/UILabel.h"

using engine::Vector3;

namespace {

constexpr float kDescent = engine::TextLayout::kLineHeight - engine::TextLayout::kAscent;  // em below the baseline

// scripts whose letters stand alone; other runs are shaped as a whole and bend as one piece
bool SplitsIntoLetters(engine::Script s) {
    using engine::Script;
    switch (s) {
        case Script::Common:
        case Script::Latin:
        case Script::Greek:
        case Script::Cyrillic:
        case Script::Hangul:
        case Script::Kana:
        case Script::Han: return true;
        // A script not listed above is kept whole, since cutting joined letters apart would change
        // their shapes.
        default: return false;
    }
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

}  // namespace

void ArchedText::Awake() {
    if (!textComponent) textComponent = GetComponent<engine::UILabel>();
}

void ArchedText::OnEnable() { UpdateCurveMesh(); }

void ArchedText::FixedUpdate() {
    if (textComponent && Signature() != m_Built) UpdateCurveMesh();
}

void ArchedText::OnDisable() {
    // back to the flat text (the bent characters go out of sight with this object)
    if (textComponent) textComponent->SetEnabled(true);
    // Signature is never 0, so the next comparison is sure to see a difference.
    m_Built = 0;
}

uint64_t ArchedText::Signature() {
    const auto& l = textComponent->layout();
    const auto& c = textComponent->color();
    uint64_t h = l.hash ^ 0x9e3779b97f4a7c15ull;
    auto mix = [&h](float f) {
        uint32_t bits;
        // Hashes the bits of the float, so even a tiny change in colour or size counts.
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    };
    mix(c.r), mix(c.g), mix(c.b), mix(c.a), mix(textComponent->width()), mix(textComponent->height());
    return h | 1;  // never 0, which means "not built"
}

// the characters as the flat label lays them out
void ArchedText::BuildFlat() {
    m_Glyphs.clear();
    auto* label = textComponent;
    const auto& lay = label->layout();
    if (lay.lines.empty()) return;
    engine::IFontMetrics& metrics = engine::Graphics::renderer().fontMetrics();
    const auto& st = lay.style;
    float size = st.fontSize;
    engine::Rect r = label->localRect();
    engine::Vector2 piv = label->pivotOffset();
    // Shares the spare height by the pivot. With yMax 50, a rect 100 high, text 40 high and pivot
    // 0.5, the top is 50 - 60 * 0.5 = 20, so the text is centred.
    float boxTop = r.yMax() - (r.height - lay.height) * (1 - piv.y);
    float boxLeft = r.x + (lay.width < r.width ? (r.width - lay.width) * piv.x : 0);
    // Only a freely resizing label shifts the whole block by its pivot; in the other modes line.x
    // is counted from the rect's left edge.
    if (label->overflow() != engine::UILabelOverflow::ResizeFreely) boxLeft = r.x;
    for (const auto& line : lay.lines) {
        float baseline = boxTop - line.baseline;
        float bottom = baseline - kDescent * size, top = baseline + engine::TextLayout::kAscent * size;
        for (const auto& run : line.runs) {
            float runLeft = boxLeft + line.x + run.x;
            auto add = [&](const std::string& text, float x0, float x1) {
                Glyph g;
                g.text = text;
                g.vertices = {Vector3{x0, bottom, 0}, Vector3{x0, top, 0}, Vector3{x1, top, 0}, Vector3{x1, bottom, 0}};
                m_Glyphs.push_back(g);
            };
            // Right-to-left runs also stay whole, because the prefix widths below grow from left
            // to right.
            if (!SplitsIntoLetters(run.script) || run.rtl) {
                add(run.text, runLeft, runLeft + run.width);
                continue;
            }
            std::u32string cps = engine::TextLayout::Decode(run.text);
            engine::TextRun part = run;
            float before = 0;
            std::u32string prefix;
            for (char32_t cp : cps) {
                prefix.push_back(cp);
                part.text = engine::TextLayout::Encode(prefix);
                // Measures the growing prefix, not the single letter, so spacing between pairs is
                // kept. If "A" measures 10 and "AV" 18, the V gets the box from 10 to 18.
                float after = metrics.Measure(st.font, st.language, part, size);
                // A space moves the next letter along but needs no box or label of its own.
                if (!IsSpace(cp)) {
                    std::string one;
                    engine::TextLayout::Append(one, cp);
                    add(one, runLeft + before, runLeft + after);
                }
                before = after;
            }
        }
    }
}

void ArchedText::UpdateCurveMesh() {
    if (!textComponent) return;
    BuildFlat();
    // Stored before the early return, so an empty text is not rebuilt on every FixedUpdate.
    m_Built = Signature();
    if (m_Glyphs.empty()) {
        // nothing to bend: the mesh stays as it is
        HideGlyphs();
        textComponent->SetEnabled(true);
        return;
    }
    // the text's bounds across
    float x0 = m_Glyphs.front().vertices[0].x, x1 = x0;
    for (const auto& g : m_Glyphs) {
        x0 = std::min(x0, g.vertices[0].x);
        x1 = std::max(x1, g.vertices[2].x);
    }
    const auto& lay = textComponent->layout();
    for (auto& g : m_Glyphs) {
        auto& v = g.vertices;
        // The pivot of the turn is the middle of the character's baseline: the box starts kDescent
        // below it, so that is added back.
        engine::Vector2 m{(v[0].x + v[2].x) / 2, v[0].y + kDescent * lay.style.fontSize};
        float span = x1 - x0;
        // A zero span would divide by zero; the character then takes the curve's start.
        float t = span > 0 ? (m.x - x0) / span : 0;
        float y = vertexCurve.Evaluate(t) * curveScale;
        // The slope comes from a second sample a ten-thousandth of the width further on. With a
        // span of 200, dx is 0.02; a rise of 0.02 gives tx 0.707 and an angle of 45 degrees.
        float y2 = vertexCurve.Evaluate(t + 0.0001f) * curveScale;
        float dx = span * 0.0001f, dy = y2 - y;
        float len = std::sqrt(dx * dx + dy * dy);
        float tx = len < 0.00001f ? 0 : dx / len;
        float angle = std::acos(std::clamp(tx, -1.f, 1.f)) * 180.f / 3.14159265358979f;
        if (len < 0.00001f) angle = 0;  // no tangent: leave it upright
        // acos loses the sign of dy, so a falling slope is mirrored here: 45 becomes 315. A level
        // one becomes 360, which the fmod below turns into 0.
        if (dy <= 0) angle = 360 - angle;
        float rad = angle * 3.14159265358979f / 180.f;
        float c = std::cos(rad), s = std::sin(rad);
        for (auto& p : v) {
            float px = p.x - m.x, py = p.y - m.y;
            // Turns the corner about m, then lifts it by the curve's height.
            p = {c * px - s * py + m.x, s * px + c * py + y + m.y, 0};
        }
        g.angle = std::fmod(angle, 360.f);
    }
    // draw them: one child label per character, its lower left corner on the bent corner
    const auto& st = lay.style;
    // The pool only grows; labels left over from a longer text are switched off below and reused
    // later.
    while (m_GlyphLabels.size() < m_Glyphs.size()) {
        auto* go = engine::GameObject::Create("ArchedGlyph", transform());
        go->layer = gameObject->layer;
        auto* l = go->AddComponent<engine::UILabel>();
        m_GlyphLabels.push_back(l);
    }
    for (size_t i = 0; i < m_GlyphLabels.size(); ++i) {
        auto* l = m_GlyphLabels[i];
        bool on = i < m_Glyphs.size();
        l->gameObject->SetActive(on);
        if (!on) continue;
        const auto& g = m_Glyphs[i];
        l->SetFont(st.font);
        l->SetFontSize(st.fontSize);
        l->SetLanguage(st.language);
        l->SetSupportEncoding(false);
        l->SetEffect(st.effect, st.effectColor, st.effectDistance);
        l->SetColor(textComponent->color());
        l->applyGradient = textComponent->applyGradient;
        l->gradientTop = textComponent->gradientTop;
        l->gradientBottom = textComponent->gradientBottom;
        l->depth = textComponent->depth;
        // With this pivot the label turns about its lower left corner, so placing that corner and
        // setting the angle reproduces the bent box.
        l->pivot = engine::UIPivot::BottomLeft;
        l->SetText(g.text);
        l->transform()->localPosition = g.vertices[0];
        l->transform()->localRotationZ = g.angle;
    }
    // Disables only the component: the object stays active, so its child labels show and
    // FixedUpdate keeps running.
    textComponent->SetEnabled(false);
}

void ArchedText::HideGlyphs() {
    for (auto* l : m_GlyphLabels)
        if (l) l->gameObject->SetActive(false);
}
