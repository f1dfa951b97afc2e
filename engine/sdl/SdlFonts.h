#pragma once
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/IFontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// The game's font names mapped to installed Debian faces, each a fallback chain by script:
// a rounded Latin / Cyrillic display face, Hangul, kana and Han (JP, KR, SC or TC forms by
// language), Arabic, Devanagari, then general faces. Files are found under the font folders
// at start (by file name, else through fc-match). Text is shaped by HarfBuzz inside SDL_ttf
// with the script and direction of each run.
class SdlFonts : public IFontMetrics {
public:
    SdlFonts();
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    int FaceFor(const std::string& font, const std::string& language, char32_t cp) override;
    bool FaceHas(const std::string& font, const std::string& language, int face, char32_t cp) override;
    float Measure(const std::string& font, const std::string& language, const TextRun& run, float size) override;

    // an open face at a pixel size, ready for the run's script and direction; null when missing
    TTF_Font* Font(const std::string& font, const std::string& language, int face, int px, int outline = 0);
    void Prepare(TTF_Font* f, Script script, bool rtl);
    // the files of a chain, in order (diagnostics, tests)
    std::vector<std::string> ChainFiles(const std::string& font, const std::string& language);
    bool any() const { return m_AnyFile; }
    static const char* ScriptTag(Script s);

private:
    struct Face {
        std::string path;
        int index = 0;
    };
    const std::vector<Face>& Chain(const std::string& font, const std::string& language);
    TTF_Font* Open(const Face& f, int px, int outline);
    std::string Locate(const std::vector<std::string>& files, const std::string& fcPattern);

    std::map<std::string, std::string> m_Files;  // lower-case file name -> path
    bool m_AnyFile = false;
    std::map<std::string, std::vector<Face>> m_Chains;
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> m_Open;
    std::map<std::string, bool> m_Broken;  // logged once
    std::unordered_map<std::string, bool> m_Has;
    std::unordered_map<std::string, float> m_Widths;
};

}  // namespace engine::sdl
