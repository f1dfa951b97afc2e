#pragma once
#include <string>

#include "engine/TextLayout.h"

namespace engine {

// What a text back end tells the layout. The null one estimates; the SDL one asks the fonts.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    // the face that draws cp, -1 when none does
    virtual int FaceFor(const std::string& font, const std::string& language, char32_t cp) = 0;
    virtual bool FaceHas(const std::string& font, const std::string& language, int face, char32_t cp) = 0;
    virtual float Measure(const std::string& font, const std::string& language, const TextRun& run, float size) = 0;
};

}  // namespace engine
