#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/TextStyle.h"

namespace engine {

class IFontMetrics;

// One piece of a line drawn with one face, one direction and one colour.
struct TextRun {
    std::string text;  // UTF-8, logical order
    int face = 0;      // index in the font's fallback chain
    Script script = Script::Latin;
    bool rtl = false;
    bool hasColor = false;  // markup colour (else the label's)
    Color color = Color::white();
    bool strike = false;
    float x = 0;  // from the line's left edge, visual order
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;  // visual order, left to right
    float x = 0;                // alignment offset inside the text box
    float width = 0;
    float baseline = 0;         // from the top of the text box
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    TextStyle style;
    std::string text;  // the source text
    float width = 0;   // the box: wrap width when wrapping, else the widest line
    float height = 0;
    float lineHeight = 0;
    int missingGlyphs = 0;  // characters no face of the chain can draw
    uint64_t hash = 0;      // of text and style, for render caches
};

// Markup, line breaking, font fallback runs and right-to-left ordering of a text.
class TextLayout {
public:
    static constexpr float kLineHeight = 1.25f;  // em
    static constexpr float kAscent = 0.9f;      // em, baseline below the line top

    struct Span {
        std::string text;
        bool hasColor = false;
        Color color = Color::white();
        bool strike = false;
    };

    static TextLayoutResult Build(const std::string& text, const TextStyle& style, IFontMetrics& metrics);
    static std::vector<Span> ParseMarkup(const std::string& text);
    static std::string StripMarkup(const std::string& text);

    static Script ScriptOf(char32_t cp);
    static bool IsWide(char32_t cp);  // CJK, kana, Hangul, full width forms
    static std::u32string Decode(const std::string& utf8);
    static std::string Encode(const std::u32string& text);
    static void Append(std::string& out, char32_t cp);
};

}  // namespace engine
