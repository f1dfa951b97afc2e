/*
 * Measures text by fixed widths per character and splits it over two pretend faces, 1 for wide
 * characters and 0 for the rest.
 */
#include "engine/NullFontMetrics.h"

namespace engine {

int NullFontMetrics::FaceFor(const std::string&, const std::string&, char32_t cp) { return TextLayout::IsWide(cp) ? 1 : 0; }

bool NullFontMetrics::FaceHas(const std::string&, const std::string&, int face, char32_t cp) {
    // Common characters fit either face, so they need not split a run.
    return TextLayout::ScriptOf(cp) == Script::Common || (face == 1) == TextLayout::IsWide(cp);
}

float NullFontMetrics::Measure(const std::string&, const std::string&, const TextRun& run, float size) {
    float w = 0;
    for (char32_t cp : TextLayout::Decode(run.text)) {
        // Combining marks and zero-width joiners add nothing.
        if (cp == ' ' || cp == '\t') w += 0.3f;
        else if (TextLayout::IsWide(cp)) w += 1.f;
        else if ((cp >= 0x300 && cp <= 0x36F) || cp == 0x200C || cp == 0x200D) w += 0;
        else w += 0.55f;
    }
    return w * size;
}

}  // namespace engine
