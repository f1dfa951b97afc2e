#pragma once
#include "engine/IFontMetrics.h"

namespace engine {

// Metrics that need no fonts: wide scripts 1 em, spaces 0.3 em, the rest 0.55 em.
class NullFontMetrics : public IFontMetrics {
public:
    int FaceFor(const std::string& font, const std::string& language, char32_t cp) override;
    bool FaceHas(const std::string& font, const std::string& language, int face, char32_t cp) override;
    float Measure(const std::string& font, const std::string& language, const TextRun& run, float size) override;
};

}  // namespace engine
