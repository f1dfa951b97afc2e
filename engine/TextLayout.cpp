/*
 * Turns a UTF-8 string and a style into positioned lines of runs. Build splits the markup into
 * spans, decodes them into characters that remember their span, and passes each newline-separated
 * paragraph to a Builder. That picks a face and a bidi level for each character, fills lines
 * greedily, and cuts each line into runs in visual order. Build then trims the lines and sets the
 * box, baselines and alignment. Faces and levels have to be set before any width is measured,
 * because a run ends where either changes.
 */
#include "engine/TextLayout.h"

#include <cctype>
#include <optional>

#include <algorithm>
#include <cstring>

#include "engine/IFontMetrics.h"

namespace engine {

namespace {

struct Ch {
    char32_t cp;
    int span;
    int face = 0;
    int level = 0;  // bidi embedding level: odd = right to left
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }
// ASCII, Arabic-Indic and extended Arabic-Indic digits. AssignLevels tests this ahead of the
// script, because ScriptOf calls the last two sets Arabic.
bool IsDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9); }
// Characters that attach to the one before them: combining accents, joiners, variation selectors,
// and Arabic and Devanagari signs. No break is placed before one, and it keeps the face and
// direction of its base.
bool IsMark(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0x64B && c <= 0x65F) || c == 0x670 || (c >= 0x900 && c <= 0x903) || (c >= 0x93A && c <= 0x94F) ||
           (c >= 0x951 && c <= 0x957) || c == 0x962 || c == 0x963;
}
bool IsRtlScript(Script s) { return s == Script::Arabic || s == Script::Hebrew; }

// may a line break fall between a and b?
bool BreakBetween(char32_t a, char32_t b) {
    static const char32_t kNoBreakBefore[] = U"、。，．！？）」』】〕〉》｝ー・：；～ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々)]}!?,.:;%";
    static const char32_t kNoBreakAfter[] = U"（「『【〔〈《｛([{";
    // Spaces belong to the word before them, so a row of spaces is not split and the break comes
    // after its last one.
    if (IsSpace(b) || IsMark(b)) return false;
    if (IsSpace(a)) return true;
    // Hangul is left out, so Korean breaks at spaces as Latin does, while Han and kana can break
    // between characters. One wide side is enough: a break may fall between a Latin letter and a
    // Han character.
    bool wideA = TextLayout::IsWide(a) && TextLayout::ScriptOf(a) != Script::Hangul;
    bool wideB = TextLayout::IsWide(b) && TextLayout::ScriptOf(b) != Script::Hangul;
    if (!wideA && !wideB) return false;
    for (const char32_t* p = kNoBreakBefore; *p; ++p)
        if (*p == b) return false;
    for (const char32_t* p = kNoBreakAfter; *p; ++p)
        if (*p == a) return false;
    return true;
}

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
    auto p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Mixes in the text and every TextStyle field. A field added to the style has to be added here
// too, or caches keyed by the hash would treat two different styles as one.
uint64_t HashOf(const std::string& text, const TextStyle& s) {
    uint64_t h = 1469598103934665603ull;
    h = Fnv(h, text.data(), text.size());
    h = Fnv(h, s.font.data(), s.font.size());
    h = Fnv(h, s.language.data(), s.language.size());
    float f[] = {s.fontSize, s.wrapWidth, s.spacingY, s.effectColor.r, s.effectColor.g, s.effectColor.b,
                 s.effectColor.a, s.effectDistance.x, s.effectDistance.y};
    h = Fnv(h, f, sizeof f);
    int i[] = {(int)s.alignment, s.maxLines, (int)s.markup, (int)s.effect};
    return Fnv(h, i, sizeof i);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHex(const std::string& s, size_t from, size_t n) {
    if (from + n > s.size()) return false;
    for (size_t k = 0; k < n; ++k)
        if (HexDigit(s[from + k]) < 0) return false;
    return true;
}

class Builder {
public:
    Builder(const TextStyle& style, IFontMetrics& m, const std::vector<TextLayout::Span>& spans)
        : m_Style(style), m_M(m), m_Spans(spans) {}

    // Cuts the characters into tokens at the allowed breaks, then puts as many tokens on a line as
    // fit.
    void Paragraph(std::vector<Ch> chars, TextLayoutResult& out) {
        // A blank paragraph still takes up a line: "a\n\nb" gives three.
        if (chars.empty()) {
            out.lines.push_back({});
            return;
        }
        AssignFaces(chars, out);
        AssignLevels(chars);
        // tokens: [start, contentEnd) then spaces up to end
        struct Token { size_t start, contentEnd, end; float width, spaceWidth; };
        // For "ab cd" these are {0, 2, 3} and {3, 5, 5}. The width of the spaces is kept apart so
        // that spaces at the end of a line do not push its last word over.
        std::vector<Token> tokens;
        size_t i = 0;
        while (i < chars.size()) {
            size_t s = i++;
            while (i < chars.size() && !BreakBetween(chars[i - 1].cp, chars[i].cp)) ++i;
            size_t ce = i;
            while (ce > s && IsSpace(chars[ce - 1].cp)) --ce;
            tokens.push_back({s, ce, i, Width(chars, s, ce), Width(chars, ce, i)});
        }
        float wrap = m_Style.wrapWidth;
        std::vector<std::pair<size_t, size_t>> lines;  // char ranges, trailing spaces dropped
        size_t lineStart = tokens[0].start, lineEnd = lineStart;
        float lineW = 0;  // up to the end of the last token's spaces
        bool empty = true;
        for (size_t t = 0; t < tokens.size(); ++t) {
            Token tk = tokens[t];
            // With wrap 100, words of 40 and spaces of 10, the second word ends at 90 and fits;
            // lineW is then 100, so the third would end at 140 and starts a new line. The 0.01
            // keeps rounding from breaking a line that fits exactly.
            if (wrap > 0 && !empty && lineW + tk.width > wrap + 0.01f) {
                lines.push_back({lineStart, lineEnd});
                lineStart = tk.start;
                lineW = 0;
                empty = true;
            }
            if (wrap > 0 && empty && tk.width > wrap + 0.01f) {
                // a word wider than the box: break it between characters
                size_t s = tk.start;
                while (s < tk.contentEnd) {
                    // Each piece takes one character even if that alone is too wide, or the loop
                    // would not advance. With wrap 50 and five characters of 20, the pieces hold
                    // 2, 2 and 1.
                    size_t e = s + 1;
                    while (e < tk.contentEnd && (IsMark(chars[e].cp) || Width(chars, s, e + 1) <= wrap + 0.01f)) ++e;
                    // The last piece is not stored; it opens the current line, so that the next
                    // words can follow it.
                    if (e >= tk.contentEnd) break;
                    lines.push_back({s, e});
                    s = e;
                }
                lineStart = s;
                tk.width = Width(chars, s, tk.contentEnd);
            }
            lineEnd = tk.contentEnd;
            lineW += tk.width + tk.spaceWidth;
            empty = false;
        }
        lines.push_back({lineStart, lineEnd});
        for (auto [s, e] : lines) out.lines.push_back(MakeLine(chars, s, e));
    }

private:
    // Keeps neutrals and marks in the face of the text around them, so a space or comma does not
    // cut a run in two unless that face lacks it.
    void AssignFaces(std::vector<Ch>& chars, TextLayoutResult& out) {
        const std::string& font = m_Style.font;
        const std::string& lang = m_Style.language;
        int current = -1;
        for (size_t i = 0; i < chars.size(); ++i) {
            char32_t cp = chars[i].cp;
            Script sc = TextLayout::ScriptOf(cp);
            if (sc == Script::Common && current < 0) {
                // leading neutrals take the face of the first strong character
                for (size_t j = i + 1; j < chars.size(); ++j)
                    if (TextLayout::ScriptOf(chars[j].cp) != Script::Common) {
                        int f = m_M.FaceFor(font, lang, chars[j].cp);
                        if (f >= 0 && m_M.FaceHas(font, lang, f, cp)) current = f;
                        break;
                    }
            }
            // A mark takes the current face without a FaceHas test, since in another run it could
            // not combine with its base.
            int face;
            if ((sc == Script::Common || IsMark(cp)) && current >= 0 && (IsMark(cp) || m_M.FaceHas(font, lang, current, cp)))
                face = current;
            else
                face = m_M.FaceFor(font, lang, cp);
            // Nothing in the chain has the character. It still needs an index to be measured and
            // drawn with, so it takes the current face, or 0 at the start.
            if (face < 0) {
                ++out.missingGlyphs;
                face = current >= 0 ? current : 0;
            }
            chars[i].face = face;
            current = face;
        }
    }

    // A reduced bidi pass with levels 0 to 2: it classes each character, lets neutrals follow
    // their surroundings, then turns classes into levels. Explicit direction controls have no
    // effect of their own.
    void AssignLevels(std::vector<Ch>& chars) {
        // paragraph direction from the first strong character
        int para = 0;
        for (auto& c : chars) {
            Script s = TextLayout::ScriptOf(c.cp);
            if (IsDigit(c.cp) || s == Script::Common) continue;
            para = IsRtlScript(s) ? 1 : 0;
            break;
        }
        // classes: 'L', 'R', 'D' (digit), 'N'; digits after right-to-left letters count as R
        std::vector<char> cls(chars.size(), 'N');
        char lastStrong = para ? 'R' : 'L';
        for (size_t i = 0; i < chars.size(); ++i) {
            char32_t cp = chars[i].cp;
            Script s = TextLayout::ScriptOf(cp);
            if (IsDigit(cp)) cls[i] = 'D';
            else if (IsMark(cp) && i > 0) cls[i] = cls[i - 1];
            else if (s == Script::Common) cls[i] = 'N';
            else cls[i] = IsRtlScript(s) ? 'R' : 'L';
            if (cls[i] == 'L' || cls[i] == 'R') lastStrong = cls[i];
            if (cls[i] == 'D') cls[i] = lastStrong == 'R' ? 'd' : 'D';  // d: a number inside right-to-left text
        }
        auto strongOf = [&](char c) { return c == 'R' || c == 'd' ? 'R' : (c == 'L' || c == 'D' ? 'L' : 'N'); };
        for (size_t i = 0; i < chars.size(); ++i) {
            char c = cls[i];
            int level;
            // A neutral joins its neighbours when both sides agree, else it follows the paragraph;
            // a missing side counts as the paragraph's direction. In a left-to-right paragraph, a
            // space between two Hebrew words gets level 1, but one between Latin and Hebrew gets
            // 0.
            if (c == 'N') {
                char before = para ? 'R' : 'L', after = before;
                for (size_t j = i; j-- > 0;)
                    if (strongOf(cls[j]) != 'N') { before = strongOf(cls[j]); break; }
                for (size_t j = i + 1; j < chars.size(); ++j)
                    if (strongOf(cls[j]) != 'N') { after = strongOf(cls[j]); break; }
                char d = before == after ? before : (para ? 'R' : 'L');
                level = para ? (d == 'R' ? 1 : 2) : (d == 'R' ? 1 : 0);
            } else if (c == 'R') {
                level = 1;
            } else if (c == 'L') {
                level = para ? 2 : 0;
            } else {  // numbers stay left to right inside right-to-left text
                // A number after Hebrew in a left-to-right paragraph gets 2, so it moves with the
                // Hebrew yet is not marked rtl.
                level = para ? 2 : (c == 'd' ? 2 : 0);
            }
            chars[i].level = level;
        }
    }

    // Both Width and MakeLine cut with this test, so a line is broken by the same kind of runs it
    // is drawn with. A new span starts a new run even if its colour is the same.
    static bool SameRun(const Ch& a, const Ch& b) { return a.face == b.face && a.level == b.level && a.span == b.span; }

    // Needs s < e and a range cut by SameRun, as chars[s] supplies the face, direction and colours
    // for all of it. The text stays in logical order even when rtl is set.
    TextRun MakeRun(const std::vector<Ch>& chars, size_t s, size_t e) const {
        TextRun r;
        for (size_t i = s; i < e; ++i) TextLayout::Append(r.text, chars[i].cp);
        r.face = chars[s].face;
        r.rtl = chars[s].level & 1;
        r.script = Script::Common;
        for (size_t i = s; i < e; ++i) {
            Script sc = TextLayout::ScriptOf(chars[i].cp);
            if (sc != Script::Common) {
                r.script = sc;
                break;
            }
        }
        const auto& sp = m_Spans[chars[s].span];
        r.hasColor = sp.hasColor;
        r.color = sp.color;
        r.strike = sp.strike;
        return r;
    }

    float Width(const std::vector<Ch>& chars, size_t s, size_t e) {
        float w = 0;
        size_t i = s;
        while (i < e) {
            size_t j = i + 1;
            while (j < e && SameRun(chars[i], chars[j])) ++j;
            w += m_M.Measure(m_Style.font, m_Style.language, MakeRun(chars, i, j), m_Style.fontSize);
            i = j;
        }
        return w;
    }

    TextLine MakeLine(const std::vector<Ch>& chars, size_t s, size_t e) {
        TextLine line;
        std::vector<int> levels;
        size_t i = s;
        while (i < e) {
            size_t j = i + 1;
            while (j < e && SameRun(chars[i], chars[j])) ++j;
            TextRun r = MakeRun(chars, i, j);
            r.width = m_M.Measure(m_Style.font, m_Style.language, r, m_Style.fontSize);
            line.runs.push_back(std::move(r));
            levels.push_back(chars[i].level);
            i = j;
        }
        // visual order: reverse every stretch at or above each odd level, highest first
        int maxLevel = 0;
        for (int l : levels) maxLevel = std::max(maxLevel, l);
        // Runs A B C D at levels 1 2 2 1 become A C B D at level 2, then D B C A at level 1: the
        // order is mirrored, but B still stands before C.
        for (int lv = maxLevel; lv >= 1; --lv) {
            size_t k = 0;
            while (k < levels.size()) {
                if (levels[k] < lv) { ++k; continue; }
                size_t m = k;
                while (m < levels.size() && levels[m] >= lv) ++m;
                std::reverse(line.runs.begin() + (long)k, line.runs.begin() + (long)m);
                std::reverse(levels.begin() + (long)k, levels.begin() + (long)m);
                k = m;
            }
        }
        float x = 0;
        for (auto& r : line.runs) {
            r.x = x;
            x += r.width;
        }
        line.width = x;
        return line;
    }

    const TextStyle& m_Style;
    IFontMetrics& m_M;
    const std::vector<TextLayout::Span>& m_Spans;
};

}  // namespace

void TextLayout::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back((char)c);
    } else if (c < 0x800) {
        out.push_back((char)(0xC0 | (c >> 6)));
        out.push_back((char)(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back((char)(0xE0 | (c >> 12)));
        out.push_back((char)(0x80 | ((c >> 6) & 0x3F)));
        out.push_back((char)(0x80 | (c & 0x3F)));
    } else {
        out.push_back((char)(0xF0 | (c >> 18)));
        out.push_back((char)(0x80 | ((c >> 12) & 0x3F)));
        out.push_back((char)(0x80 | ((c >> 6) & 0x3F)));
        out.push_back((char)(0x80 | (c & 0x3F)));
    }
}

// A malformed sequence gives one 0xFFFD and skips a single byte, so decoding always advances and
// tries again at the very next byte.
std::u32string TextLayout::Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // n counts the continuation bytes, and 0 marks a byte that cannot lead. For E3 81 82, E3
        // >> 4 is 14, so n is 2, the mask 0x3F >> 2 leaves 3, and the result is 0x3042.
        size_t n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        bool ok = n > 0 && i + n < s.size();
        char32_t cp = n ? (char32_t)(c & (0x3F >> n)) : 0;
        for (size_t k = 1; ok && k <= n; ++k) {
            unsigned char cc = (unsigned char)s[i + k];
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

std::string TextLayout::Encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) Append(out, c);
    return out;
}

// Common is for characters that borrow face and direction from their neighbours, such as ASCII
// digits, spaces and punctuation.
Script TextLayout::ScriptOf(char32_t c) {
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Script::Latin : Script::Common;
    if (c < 0x250) return (c == 0xD7 || c == 0xF7 || c < 0xC0) ? Script::Common : Script::Latin;
    if (c >= 0x1E00 && c <= 0x1EFF) return Script::Latin;
    if (c >= 0x370 && c <= 0x3FF) return Script::Greek;
    if (c >= 0x400 && c <= 0x52F) return Script::Cyrillic;
    if (c >= 0x590 && c <= 0x5FF) return Script::Hebrew;
    if ((c >= 0x600 && c <= 0x6FF) || (c >= 0x750 && c <= 0x77F) || (c >= 0x8A0 && c <= 0x8FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
        if (c == 0x60C || c == 0x61B || c == 0x61F || c == 0x640) return Script::Arabic;
        return Script::Arabic;
    }
    if ((c >= 0x900 && c <= 0x97F) || (c >= 0xA8E0 && c <= 0xA8FF)) return (c == 0x964 || c == 0x965) ? Script::Common : Script::Devanagari;
    if (c >= 0xE00 && c <= 0xE7F) return Script::Thai;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF)) return Script::Hangul;
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)) return Script::Kana;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x2FFFF))
        return Script::Han;
    // Half width kana lie inside 0xFF00 to 0xFFEF, so this has to follow the Kana test.
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) ||
        (c >= 0x300 && c <= 0x36F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFFD || (c >= 0x1F000 && c <= 0x1FAFF))
        return Script::Common;
    return Script::Other;
}

bool TextLayout::IsWide(char32_t c) {
    Script s = ScriptOf(c);
    return s == Script::Han || s == Script::Kana || s == Script::Hangul || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

namespace {
std::optional<Color> NamedColor(const std::string& v) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"yellow", "ffeb04"}, {"red", "ff0000"},   {"green", "00ff00"}, {"blue", "0000ff"},
        {"white", "ffffff"},  {"black", "000000"}, {"orange", "ffa500"}, {"cyan", "00ffff"},
        {"magenta", "ff00ff"}, {"grey", "808080"}, {"gray", "808080"}};
    for (auto& [name, hex] : kNames)
        if (v == name) return Color::FromHex(hex);
    if (v.size() == 7 || v.size() == 9) {
        if (v[0] != '#') return std::nullopt;
        for (size_t k = 1; k < v.size(); ++k)
            if (!std::isxdigit((unsigned char)v[k])) return std::nullopt;
        return Color::FromHex(v.substr(1).c_str());
    }
    return std::nullopt;
}
}  // namespace

// Colours nest on a stack, while strike is a single flag. "a[ff0000]b[-]c" gives three spans: a
// without colour, b in ff0000, c without. Tags that are not recognised stay in the text as
// written.
std::vector<TextLayout::Span> TextLayout::ParseMarkup(const std::string& s) {
    std::vector<Span> spans;
    std::vector<Color> colors;
    bool strike = false;
    Span cur;
    // Stores the span so far and opens the next one in the current state. Each change is wrapped
    // in two calls: the first saves text under the old state, the second finds no text and only
    // loads the new state.
    auto flush = [&] {
        if (!cur.text.empty()) spans.push_back(cur);
        cur.text.clear();
        cur.hasColor = !colors.empty();
        cur.color = colors.empty() ? Color::white() : colors.back();
        cur.strike = strike;
    };
    static const char* const kIgnored[] = {"[b]", "[/b]", "[i]", "[/i]", "[u]", "[/u]", "[sub]", "[/sub]", "[sup]", "[/sup]", "[/c]", nullptr};
    for (size_t i = 0; i < s.size();) {
        // the rich-text form "<color=yellow>" or "<color=#rrggbb>" ... "</color>"
        if (s[i] == '<') {
            if (s.compare(i, 8, "</color>") == 0) {
                flush();
                // A closing tag with no open colour is dropped from the text and leaves the stack
                // alone.
                if (!colors.empty()) colors.pop_back();
                flush();
                i += 8;
                continue;
            }
            size_t close = s.find('>', i);
            if (s.compare(i, 7, "<color=") == 0 && close != std::string::npos) {
                if (auto c = NamedColor(s.substr(i + 7, close - i - 7))) {
                    flush();
                    colors.push_back(*c);
                    flush();
                    i = close + 1;
                    continue;
                }
            }
        }
        if (s[i] == '[') {
            if (s.compare(i, 3, "[-]") == 0) {
                flush();
                if (!colors.empty()) colors.pop_back();
                flush();
                i += 3;
                continue;
            }
            size_t close = s.find(']', i);
            size_t len = close == std::string::npos ? 0 : close - i - 1;
            // Only six or eight hex digits make a colour, so "[12]" stays text while "[facade]" is
            // read as one.
            if ((len == 6 || len == 8) && IsHex(s, i + 1, len)) {
                flush();
                Color c = Color::FromHex(s.substr(i + 1, len).c_str());
                colors.push_back(c);
                flush();
                i = close + 1;
                continue;
            }
            if (s.compare(i, 3, "[s]") == 0 || s.compare(i, 4, "[/s]") == 0) {
                flush();
                strike = s[i + 1] == 's';
                flush();
                i += strike ? 3 : 4;
                continue;
            }
            bool skipped = false;
            for (auto p = kIgnored; *p; ++p) {
                size_t n = std::strlen(*p);
                if (s.compare(i, n, *p) == 0) {
                    i += n;
                    skipped = true;
                    break;
                }
            }
            if (skipped) continue;
        }
        cur.text.push_back(s[i++]);
    }
    flush();
    return spans;
}

std::string TextLayout::StripMarkup(const std::string& text) {
    std::string out;
    for (auto& sp : ParseMarkup(text)) out += sp.text;
    return out;
}

TextLayoutResult TextLayout::Build(const std::string& text, const TextStyle& style, IFontMetrics& metrics) {
    TextLayoutResult out;
    out.style = style;
    out.text = text;
    out.hash = HashOf(text, style);
    out.lineHeight = style.fontSize * kLineHeight;
    std::vector<Span> spans = style.markup ? ParseMarkup(text) : std::vector<Span>{Span{text}};
    if (spans.empty()) spans.push_back(Span{});
    Builder b(style, metrics, spans);
    std::vector<Ch> para;
    for (size_t si = 0; si < spans.size(); ++si) {
        // A paragraph runs on across spans, so a colour change inside a word does not allow a line
        // break there.
        for (char32_t cp : Decode(spans[si].text)) {
            // Dropped so that "\r\n" counts as one line break.
            if (cp == '\r') continue;
            if (cp == '\n') {
                b.Paragraph(std::move(para), out);
                para.clear();
                continue;
            }
            para.push_back({cp, (int)si});
        }
    }
    // The last paragraph has no newline after it. Empty text, or a newline at the end, gives a
    // blank line here.
    b.Paragraph(std::move(para), out);
    // Cut before the box is measured, so it fits the lines that remain; missingGlyphs still counts
    // the dropped ones.
    if (style.maxLines > 0 && (int)out.lines.size() > style.maxLines) out.lines.resize((size_t)style.maxLines);
    float widest = 0;
    for (auto& l : out.lines) widest = std::max(widest, l.width);
    out.width = style.wrapWidth > 0 ? style.wrapWidth : widest;
    float lineStep = out.lineHeight + style.spacingY;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        TextLine& l = out.lines[i];
        // At font size 24 and spacingY 2 the line height is 30 and the step 32, so the first two
        // baselines fall at 21.6 and 53.6.
        l.baseline = lineStep * (float)i + style.fontSize * kAscent;
        float free = out.width - l.width;
        l.x = style.alignment == TextAlignment::Left ? 0 : style.alignment == TextAlignment::Center ? free * 0.5f : free;
    }
    // The spacing lies between lines only, so the last one's is taken off: two lines of step 32
    // give 62.
    out.height = out.lines.empty() ? 0 : lineStep * (float)out.lines.size() - style.spacingY;
    return out;
}

}  // namespace engine
