#include <gtest/gtest.h>

#include "engine/NullFontMetrics.h"
#include "engine/TextLayout.h"

using namespace engine;

namespace {

std::string LineText(const TextLine& l) {
    std::string s;
    for (auto& r : l.runs) s += r.text;
    return s;
}

TEST(RenderTextLayoutTest, MarkupColoursNestAndUnknownBracketsStay) {
    auto spans = TextLayout::ParseMarkup("a[ff0000]b[00ff00]c[-]d[-]e [x] [s]f[/s]");
    std::string all;
    for (auto& s : spans) all += s.text;
    EXPECT_EQ(all, "abcde [x] f");
    ASSERT_GE(spans.size(), 6u);
    EXPECT_FALSE(spans[0].hasColor);
    EXPECT_EQ(spans[1].color, Color::FromHex("ff0000"));
    EXPECT_EQ(spans[2].color, Color::FromHex("00ff00"));
    EXPECT_EQ(spans[3].color, Color::FromHex("ff0000"));  // "[-]" goes back one colour
    EXPECT_FALSE(spans[4].hasColor);
    EXPECT_TRUE(spans.back().strike);
    EXPECT_EQ(TextLayout::StripMarkup("[c3c3c3]12[-]/30"), "12/30");
}

TEST(RenderTextLayoutTest, RichTextColoursAreReadLikeTheBracketForm) {
    auto spans = TextLayout::ParseMarkup("Jam\n<color=yellow>3</color>\n<color=#00ff00>ok</color> <b> <color=nope>x");
    std::string all;
    for (auto& s : spans) all += s.text;
    EXPECT_EQ(all, "Jam\n3\nok <b> <color=nope>x");  // an unknown colour stays as text
    ASSERT_GE(spans.size(), 4u);
    EXPECT_FALSE(spans[0].hasColor);
    EXPECT_TRUE(spans[1].hasColor);
    EXPECT_EQ(spans[1].text, "3");
    EXPECT_EQ(spans[1].color, Color::FromHex("ffeb04"));
    EXPECT_FALSE(spans[2].hasColor);
    EXPECT_EQ(spans[3].color, Color::FromHex("00ff00"));
}

TEST(RenderTextLayoutTest, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks) {
    NullFontMetrics m;
    TextStyle st;
    st.fontSize = 10;
    st.wrapWidth = 30;  // three wide characters
    auto l = TextLayout::Build("あいう。えお", st, m);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(LineText(l.lines[0]), "あい");
    EXPECT_EQ(LineText(l.lines[1]), "う。え");
    EXPECT_EQ(LineText(l.lines[2]), "お");
    // words wrap whole, and a word wider than the box is cut
    st.wrapWidth = 40;
    l = TextLayout::Build("abc defghijkl", st, m);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(LineText(l.lines[0]), "abc");
    EXPECT_EQ(LineText(l.lines[1]), "defghij");
    EXPECT_EQ(l.width, 40);
    EXPECT_FLOAT_EQ(l.height, 3 * 12.5f);
}

TEST(RenderTextLayoutTest, RightToLeftTextKeepsNumbersLeftToRight) {
    NullFontMetrics m;
    TextStyle st;
    // Arabic first: the line reads from the right, the number stays as written
    auto l = TextLayout::Build("عدد 123", st, m);
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_EQ(l.lines[0].runs.size(), 2u);
    EXPECT_EQ(l.lines[0].runs[0].text, "123");
    EXPECT_FALSE(l.lines[0].runs[0].rtl);
    EXPECT_TRUE(l.lines[0].runs[1].rtl);
    EXPECT_GT(l.lines[0].runs[1].x, l.lines[0].runs[0].x);
    // two Arabic words inside English swap places, the English stays in order
    l = TextLayout::Build("go عدد سهل now", st, m);
    auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "go ");
    EXPECT_TRUE(runs[1].rtl);
    EXPECT_EQ(runs[1].text, "عدد سهل");
    EXPECT_EQ(runs[2].text, " now");
}

// a chain of two faces where the second lacks 'Z' and the first lacks wide characters
class TwoFaces : public NullFontMetrics {
public:
    int FaceFor(const std::string& f, const std::string& lang, char32_t cp) override {
        return cp == 'Z' ? -1 : NullFontMetrics::FaceFor(f, lang, cp);
    }
};

TEST(RenderTextLayoutTest, FacesSplitRunsAndMissingGlyphsAreCounted) {
    TwoFaces m;
    TextStyle st;
    auto l = TextLayout::Build("ab 日本 (cd)", st, m);
    EXPECT_EQ(l.missingGlyphs, 0);
    auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].face, 1);
    EXPECT_EQ(runs[1].text, "日本 (");  // neutral marks stay with the face they follow
    l = TextLayout::Build("aZa", st, m);
    EXPECT_EQ(l.missingGlyphs, 1);
    // broken UTF-8 reads as replacement characters, not as a crash
    l = TextLayout::Build(std::string("a\xff\xc3"), st, m);
    EXPECT_EQ(LineText(l.lines[0]), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
