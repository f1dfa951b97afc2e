#pragma once
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextEffect { None, Shadow, Outline, Outline8 };
enum class Script : uint8_t { Common, Latin, Greek, Cyrillic, Arabic, Hebrew, Devanagari, Thai, Hangul, Kana, Han, Other };

// How a text is set. Sizes are in the units of whoever draws it (UI units for widgets).
struct TextStyle {
    std::string font = "Font/BMJUA_TTF";
    float fontSize = 24;
    TextAlignment alignment = TextAlignment::Left;
    float wrapWidth = 0;  // 0: no wrapping
    float spacingY = 0;   // extra space between lines
    int maxLines = 0;     // 0: no limit
    bool markup = true;   // "[rrggbb]" ... "[-]", "[s]" ... "[/s]"
    std::string language;  // picks the Han glyph forms ("ja", "zh_TW", "zh_CN", "ko"); "" = the default
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::black();
    Vector2 effectDistance{1, 1};
    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
