/*
 * Finds font files, orders them into fallback chains and answers which face draws a character and
 * how wide a run is. The constructor indexes the font directories by file name; Chain picks one
 * file per slot for a font name and language, and a face number elsewhere is a position in that
 * chain. FaceFor chooses the face of a character, and Measure then opens that face through Font
 * and Open. Chains, opened fonts, glyph checks and widths are all cached, failures included, so
 * repeated questions stay cheap.
 */
#include "engine/sdl/SdlFonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/NullFontMetrics.h"

namespace engine::sdl {

namespace {

// The order is the fallback order, and the values are the face numbers given out, so Chain must
// fill the slots in the same sequence.
enum Slot { kDisplay, kRound, kHangul, kCjk, kArabic, kDevanagari, kGeneral, kLast, kSymbols, kSlots };

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for a negative char, as a UTF-8 byte can be.
    for (auto& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}

// which CJK face of the Noto collection: JP 0, KR 1, SC 2, TC 3
int CjkIndex(const std::string& lang) {
    std::string l = Lower(lang);
    // Tested before plain "zh", which would also match: "zh_TW" gives 3, "zh_CN" gives 2, and "en"
    // falls through to 0.
    if (l.rfind("zh_tw", 0) == 0 || l.rfind("zh-tw", 0) == 0 || l == "zh_hant") return 3;
    if (l.rfind("zh", 0) == 0) return 2;
    if (l.rfind("ko", 0) == 0) return 1;
    return 0;
}

int PreferredSlot(Script s) {
    switch (s) {
        case Script::Hangul: return kHangul;
        // the game faces draw their Cyrillic and Greek poorly or not at all
        case Script::Cyrillic:
        case Script::Greek: return kRound;
        case Script::Han:
        case Script::Kana: return kCjk;
        case Script::Arabic: return kArabic;
        case Script::Devanagari: return kDevanagari;
        // No preference: the chain is searched from its first face.
        default: return -1;
    }
}

std::string Key(const std::string& path, int index, int px, int outline) {
    return path + "#" + std::to_string(index) + "@" + std::to_string(px) + "/" + std::to_string(outline);
}

}  // namespace

SdlFonts::SdlFonts() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
    std::vector<std::string> dirs{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) dirs.push_back(std::string(home) + "/.local/share/fonts");
    std::error_code ec;
    for (auto& d : dirs) {
        // The error code overloads keep a missing or unreadable directory from throwing; it is
        // passed over.
        if (!std::filesystem::is_directory(d, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(d, ec); it != std::filesystem::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file(ec)) continue;
            std::string name = Lower(it->path().filename().string());
            // emplace keeps the first path found for a name, so the system directories win over
            // the one under the home directory.
            if (name.ends_with(".ttf") || name.ends_with(".otf") || name.ends_with(".ttc")) m_Files.emplace(name, it->path().string());
        }
    }
}

SdlFonts::~SdlFonts() {
    // A null marks a font that failed to open. SDL_ttf must still be initialised when this runs.
    for (auto& [k, f] : m_Open)
        if (f) TTF_CloseFont(f);
}

std::string SdlFonts::Locate(const std::vector<std::string>& files, const std::string& fcPattern) {
    // The names are in order of preference and compared in lower case, like the index.
    for (auto& f : files) {
        auto it = m_Files.find(Lower(f));
        if (it != m_Files.end()) return it->second;
    }
    if (fcPattern.empty()) return "";
    // not under the usual names: ask fontconfig
    std::string cmd = "fc-match -f '%{file}' '" + fcPattern + "' 2>/dev/null";
    std::string out;
    // The pattern stands in single quotes in the shell command, so it must not contain one.
    // fc-match answers with its nearest match, which may lack the wanted script; FaceHas settles
    // that for each character.
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    std::error_code ec;
    return !out.empty() && std::filesystem::is_regular_file(out, ec) ? out : "";
}

const std::vector<SdlFonts::Face>& SdlFonts::Chain(const std::string& font, const std::string& lang) {
    int cjk = CjkIndex(lang);
    // Languages with the same Han forms share a chain: "en" and "ja" both give index 0.
    std::string key = font + "|" + std::to_string(cjk);
    auto it = m_Chains.find(key);
    if (it != m_Chains.end()) return it->second;
    // "Font/BMJUA_TTF" is the Korean round face (Hangul, Latin, hanja); "Font/JandaManateeSolid"
    // the bubbly Latin title face of the other languages, its kana and Han from the CJK slot
    bool janda = font.find("Janda") != std::string::npos;
    std::vector<std::pair<std::vector<std::string>, std::string>> slots(kSlots);
    if (janda) slots[kDisplay] = {{"CherryBomb-Regular.otf"}, "Cherry Bomb One"};
    else slots[kDisplay] = {{"BMJUA_ttf.ttf"}, "BM JUA_TTF"};
    slots[kRound] = {{"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf"}, "Comfortaa:bold"};
    slots[kHangul] = {{"BMJUA_ttf.ttf", "NanumSquareRoundB.ttf", "NanumSquareRoundR.ttf", "NanumBarunGothicBold.ttf",
                       "NanumGothicBold.ttf"},
                      ":lang=ko:weight=bold"};
    slots[kCjk] = {{"NotoSansCJK-Bold.ttc", "NotoSansCJK-Regular.ttc"}, ":lang=ja:weight=bold"};
    slots[kArabic] = {{"NotoSansArabic-Bold.ttf", "NotoKufiArabic-Bold.ttf", "NotoNaskhArabic-Bold.ttf"}, ":lang=ar:weight=bold"};
    slots[kDevanagari] = {{"NotoSansDevanagari-Bold.ttf", "NotoSansDevanagari-Regular.ttf"}, ":lang=hi:weight=bold"};
    slots[kGeneral] = {{"NotoSans-Bold.ttf", "NotoSans-Regular.ttf"}, "sans:bold"};
    slots[kLast] = {{"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"}, "DejaVu Sans:bold"};
    // Without a pattern the slot stays empty when neither file is there, instead of taking some
    // nearest match.
    slots[kSymbols] = {{"NotoSansSymbols2-Regular.ttf", "NotoSansSymbols-Bold.ttf"}, ""};
    std::vector<Face> chain;
    std::string described;
    for (int s = 0; s < kSlots; ++s) {
        // Only the CJK collection holds several faces, so the other slots use index 0.
        Face f{Locate(slots[(size_t)s].first, slots[(size_t)s].second), s == kCjk ? cjk : 0};
        // an .otf / .ttf found by fontconfig for the CJK slot is a single face
        if (s == kCjk && !f.path.ends_with(".ttc")) f.index = 0;
        chain.push_back(f);  // empty paths keep the slot numbers fixed
        if (!f.path.empty()) {
            m_AnyFile = true;
            described += " " + std::filesystem::path(f.path).filename().string();
        }
    }
    // Static, so the error appears once per program even with several objects.
    static bool s_ToldNone = false;
    if (!m_AnyFile && !s_ToldNone) {
        s_ToldNone = true;
        Log::Error("Fonts: no font files found under /usr/share/fonts; text is not drawn");
    } else if (m_AnyFile) {
        // Must stay in the order of the numbers CjkIndex returns.
        static const char* const kForms[] = {"JP", "KR", "SC", "TC"};
        Log::Info("Fonts: '" + font + "' (Han forms " + kForms[cjk] + "):" + described);
    }
    return m_Chains.emplace(key, std::move(chain)).first->second;
}

TTF_Font* SdlFonts::Open(const Face& f, int px, int outline) {
    if (f.path.empty()) return nullptr;
    // Size and outline belong to the opened font, so each combination gets its own, and setting an
    // outline does not disturb the plain one.
    auto key = std::make_tuple(f.path, f.index, px, outline);
    auto it = m_Open.find(key);
    if (it != m_Open.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), px, f.index);
    if (!font) {
        if (!m_Broken[f.path]) Log::Warning("Fonts: cannot open " + f.path + ": " + TTF_GetError());
        m_Broken[f.path] = true;
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    // A failed open is stored as null and not tried again.
    m_Open[key] = font;
    return font;
}

TTF_Font* SdlFonts::Font(const std::string& font, const std::string& lang, int face, int px, int outline) {
    const auto& chain = Chain(font, lang);
    // Also catches the -1 that FaceFor returns when no face fits.
    if (face < 0 || face >= (int)chain.size()) return nullptr;
    return Open(chain[(size_t)face], std::clamp(px, 1, 1024), outline);
}

bool SdlFonts::FaceHas(const std::string& font, const std::string& lang, int face, char32_t cp) {
    const auto& chain = Chain(font, lang);
    if (face < 0 || face >= (int)chain.size() || chain[(size_t)face].path.empty()) return false;
    const Face& f = chain[(size_t)face];
    // Keyed by file and not by chain, so chains that share a file share the answer.
    std::string key = f.path + "#" + std::to_string(f.index) + ":" + std::to_string((uint32_t)cp);
    auto it = m_Has.find(key);
    if (it != m_Has.end()) return it->second;
    // Whether a glyph exists does not depend on size, so one small font without outline serves for
    // all checks.
    TTF_Font* probe = Open(f, 16, 0);
    bool has = probe && TTF_GlyphIsProvided32(probe, (Uint32)cp);
    // some faces map a sign to an empty outline (the round Korean face's won sign): a
    // visible character drawn as nothing is looked for further down the chain
    if (has && cp > ' ' && cp != 0xA0 && !(cp >= 0x2000 && cp <= 0x200F) && cp != 0x3000) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(probe, (Uint32)cp, &minx, &maxx, &miny, &maxy, &advance) == 0 && minx == maxx &&
            miny == maxy)
            has = false;
    }
    m_Has[key] = has;
    return has;
}

int SdlFonts::FaceFor(const std::string& font, const std::string& lang, char32_t cp) {
    const auto& chain = Chain(font, lang);
    // Blanks and the zero-width joiners need no glyph check and go to the first face that has a
    // file.
    if (cp == ' ' || cp == 0x200C || cp == 0x200D) {
        for (int i = 0; i < (int)chain.size(); ++i)
            if (!chain[(size_t)i].path.empty()) return i;
        return -1;
    }
    // A Cyrillic letter tries the round face first, then the display face and on down the chain; a
    // Latin one starts at the display face.
    int pref = PreferredSlot(TextLayout::ScriptOf(cp));
    if (pref >= 0 && FaceHas(font, lang, pref, cp)) return pref;
    for (int i = 0; i < (int)chain.size(); ++i)
        if (i != pref && FaceHas(font, lang, i, cp)) return i;
    return -1;
}

void SdlFonts::Prepare(TTF_Font* f, Script s, bool rtl) {
    if (!f) return;
    // Opened fonts are shared between runs and keep the last script and direction, so both must be
    // set before each shaping.
    TTF_SetFontScriptName(f, ScriptTag(s));
    TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

float SdlFonts::Measure(const std::string& font, const std::string& lang, const TextRun& run, float size) {
    if (run.text.empty()) return 0;
    // Fonts open at whole pixels, and the width is scaled back at the end: size 20.4 opens at 20,
    // and 100 pixels become 102.
    int px = std::max(1, (int)std::lround(size));
    TTF_Font* f = Font(font, lang, run.face, px);
    if (!f) {
        NullFontMetrics estimate;
        return estimate.Measure(font, lang, run, size);
    }
    const auto& chain = Chain(font, lang);
    // A font was found, so run.face is known to be inside the chain.
    const Face& face = chain[(size_t)run.face];
    // Script and direction are part of the key because they change the shaping, and with it the
    // width of the same text. The size is the rounded one, so 19.8 and 20.4 share an entry.
    std::string key = Key(face.path, face.index, px, 0) + (run.rtl ? "R" : "L") + ScriptTag(run.script) + run.text;
    auto it = m_Widths.find(key);
    float w;
    if (it != m_Widths.end()) {
        w = it->second;
    } else {
        Prepare(f, run.script, run.rtl);
        int iw = 0, ih = 0;
        if (TTF_SizeUTF8(f, run.text.c_str(), &iw, &ih) != 0) iw = 0;
        w = (float)iw;
        // Changing text would let the cache grow without end, so it is emptied as a whole when it
        // gets too large.
        if (m_Widths.size() > 20000) m_Widths.clear();
        m_Widths[key] = w;
    }
    return w * size / (float)px;
}

std::vector<std::string> SdlFonts::ChainFiles(const std::string& font, const std::string& lang) {
    std::vector<std::string> out;
    // Empty slots stay in the list as empty strings, so positions match the face numbers.
    for (auto& f : Chain(font, lang)) out.push_back(f.path);
    return out;
}

const char* SdlFonts::ScriptTag(Script s) {
    switch (s) {
        case Script::Latin: return "Latn";
        case Script::Greek: return "Grek";
        case Script::Cyrillic: return "Cyrl";
        case Script::Arabic: return "Arab";
        case Script::Hebrew: return "Hebr";
        case Script::Devanagari: return "Deva";
        case Script::Thai: return "Thai";
        case Script::Hangul: return "Hang";
        case Script::Kana: return "Kana";
        case Script::Han: return "Hani";
        // The tag for common or undetermined script.
        default: return "Zyyy";
    }
}

}  // namespace engine::sdl
