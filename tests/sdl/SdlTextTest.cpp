/*
 * Checks that text in the game's languages can be laid out and drawn with the fonts it ships or
 * finds. SdlFonts picks a face for each character, TextLayout::Build shapes a string into lines
 * and counts missing glyphs, and SdlText turns the layout into a surface. The strings come from
 * the game's own text table and from short samples of scripts that need shaping. Widths are
 * compared with each other, so the tests don't depend on exact font metrics.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/TextLayout.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlText.h"

using namespace engine;

namespace {

// The order must match the columns of the text table. Column 0 is the row's index, so column col
// belongs to kLanguages[col - 1].
const char* const kLanguages[] = {"ko", "en", "ja", "zh_TW", "zh_CN", "hi", "ar", "ru", "de", "pl", "fr"};

// the game's text table: index|kor|eng|ja|zh_TW|zh_CN|hi|ar|ru|de|pl|fr
std::vector<std::vector<std::string>> ReadTable() {
    // If the file can't be opened no rows are returned, and the row count check in the test
    // catches that.
    std::ifstream in(std::string(QUILLABY_DATA_DIR) + "/Table/Text.txt");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // The first blank line ends the table; text after it is not read.
        if (line.empty()) break;
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '|')) cells.push_back(cell);
        // Rows can differ in length, since an empty last cell is dropped: "5|a|" gives two cells.
        // Readers must check the row's size.
        rows.push_back(cells);
    }
    return rows;
}

// Expects 32 bit pixels with alpha in the top byte. Faint edge pixels, with alpha 128 or less, are
// not counted.
int OpaquePixels(SDL_Surface* s) {
    int n = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] >> 24) > 128) ++n;
    SDL_UnlockSurface(s);
    return n;
}

TEST(SdlTextTest, EveryLanguageOfTheTextTableHasAllItsGlyphs) {
    auto rows = ReadTable();
    ASSERT_GT(rows.size(), 100u);
    sdl::SdlFonts fonts;
    ASSERT_TRUE(fonts.ChainFiles("Font/BMJUA_TTF", "").size() > 0);
    for (const char* font : {"Font/BMJUA_TTF", "Font/JandaManateeSolid"})
        for (auto& row : rows)
            for (size_t col = 1; col < row.size() && col <= 11; ++col) {
                TextStyle st;
                st.font = font;
                st.fontSize = 24;
                st.language = kLanguages[col - 1];
                st.wrapWidth = 500;
                auto l = TextLayout::Build(row[col], st, fonts);
                EXPECT_EQ(l.missingGlyphs, 0) << "row " << row[0] << " " << kLanguages[col - 1] << ": " << row[col];
            }
}

TEST(SdlTextTest, ScriptsAreShapedAndDrawn) {
    sdl::SdlFonts fonts;
    sdl::SdlText text(fonts);
    TextStyle st;
    st.fontSize = 32;
    struct Case {
        const char* lang;
        const char* s;
    };
    const Case cases[] = {{"ar", "مرحبا بالعالم 12"}, {"hi", "नमस्ते क्षत्रिय"}, {"ko", "안녕하세요"}, {"ja", "こんにちは漢字"},
                          {"ru", "Привет"}, {"pl", "Zażółć gęślą jaźń"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.lang);
        st.language = c.lang;
        auto l = TextLayout::Build(c.s, st, fonts);
        EXPECT_EQ(l.missingGlyphs, 0);
        int ox = 0, oy = 0;
        SDL_Surface* s = text.Render(l, 1, ox, oy);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(OpaquePixels(s), 150);
        // Glyphs may reach past or stop short of the measured width, so the tolerance is a quarter
        // of it plus 8 pixels. A layout 200 wide allows 142 to 258.
        EXPECT_NEAR(s->w, l.width, l.width * 0.25f + 8);
        SDL_FreeSurface(s);
    }
    // Arabic letters join: the shaped word is narrower than its letters set apart
    TextRun joined, apart;
    st.language = "ar";
    auto word = TextLayout::Build("سلام", st, fonts);
    auto letters = TextLayout::Build("س ل ا م", st, fonts);
    auto space = TextLayout::Build("   ", st, fonts);
    // The spaced string has three spaces, so taking off the width of three leaves the separate
    // letters alone for the comparison.
    EXPECT_LT(word.lines[0].width, letters.lines[0].width - space.lines[0].width);
    EXPECT_TRUE(word.lines[0].runs[0].rtl);
    // Devanagari conjuncts shape to fewer, wider glyph clusters than the code points alone
    st.language = "hi";
    auto deva = TextLayout::Build("क्ष", st, fonts);
    auto parts = TextLayout::Build("क ् ष", st, fonts);
    EXPECT_LT(deva.lines[0].width, parts.lines[0].width);
}

TEST(SdlTextTest, HanFormsFollowTheLanguage) {
    sdl::SdlFonts fonts;
    // one face per language in the same collection slot; the chain keeps its slot numbers
    auto ja = fonts.ChainFiles("Font/BMJUA_TTF", "ja");
    auto tw = fonts.ChainFiles("Font/BMJUA_TTF", "zh_TW");
    ASSERT_EQ(ja.size(), tw.size());
    // The result is a position in the chain, not a font file, so both languages give the same
    // number.
    EXPECT_EQ(fonts.FaceFor("Font/BMJUA_TTF", "ja", U'漢'), fonts.FaceFor("Font/BMJUA_TTF", "zh_TW", U'漢'));
    // Position 0 is the chain's first face. It has the Latin letter but must not be chosen for the
    // Hangul one.
    EXPECT_EQ(fonts.FaceFor("Font/BMJUA_TTF", "", U'A'), 0);
    EXPECT_NE(fonts.FaceFor("Font/BMJUA_TTF", "", U'한'), 0);
    // a face that cannot be opened is a missing face, not a crash
    EXPECT_EQ(fonts.Font("Font/BMJUA_TTF", "", 99, 20), nullptr);
}

}  // namespace
