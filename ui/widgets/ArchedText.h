#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "ui/widgets/AnimationCurve.h"

namespace engine {
class UILabel;
}

// Bends the characters of a label along a curve: each character is lifted by
// vertexCurve(t) x curveScale at its place t (0..1) across the text and turned to follow
// the curve's slope. The bent characters are drawn by child labels, one per character; the
// flat label is hidden while they show.
class ArchedText : public engine::Behaviour {
public:
    engine::UILabel* textComponent = nullptr;
    AnimationCurve vertexCurve = AnimationCurve::Flat({{0, 0}, {0.5f, 0.25f}, {1, 0}});
    float curveScale = 100;

    // one character: its four corners (lower left, upper left, upper right, lower right) in
    // the label's local units, after bending
    struct Glyph {
        std::string text;
        std::array<engine::Vector3, 4> vertices;
        float angle = 0;  // degrees
    };
    const std::vector<Glyph>& glyphs() const { return m_Glyphs; }

    void UpdateCurveMesh();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void BuildFlat();
    void HideGlyphs();
    uint64_t Signature();

    std::vector<Glyph> m_Glyphs;
    std::vector<engine::UILabel*> m_GlyphLabels;
    uint64_t m_Built = 0;
};
