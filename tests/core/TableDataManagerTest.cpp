/*
 * Checks how the tuning, text and reminder tables are read, using two kinds of data. One group of
 * tests writes small tables into a temporary folder, loads them through a TableDataManager and
 * compares the rows it keeps with the lines it logs; the other loads the shipped folder and holds
 * its content to what the readers need. Data folder, preference store and cipher settings are
 * process-wide, so they are set before a manager loads anything and put back afterwards. Loaders
 * return nothing and tell of damage through the log, so a LogCapture is opened just before the
 * load under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "core/PrefKeys.h"
#include "core/SecurityPlayerPrefs.h"
#include "core/TableDataManager.h"
#include "core/TableRowReader.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using Lang = TableDataManager::Language;

namespace {

// Each case runs against a data folder of its own, so a table can be missing or damaged.
class TableFixture : public ::testing::Test {
protected:
    // The process id keeps test programs that run side by side apart. Cases inside one program
    // reuse the same folder name, which works because TearDown deletes the folder each time. The
    // memory store keeps language settings written by a case out of real preferences.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quillaby-tables-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Table");
        engine::Resources::SetDataDir(dir.string());
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
        SecurityPlayerPrefs::Configure("TableTestCipherPassphrase0123456789abc", "tabletestsaltpassphrase0123456",
                                       {1, 2, 3, 4, 5, 6, 7, 8});
    }
    // Points the engine back at the shipped data, so that suites running later in the same process
    // don't look into the deleted folder.
    void TearDown() override {
        fs::remove_all(dir);
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
        SecurityPlayerPrefs::ResetConfiguration();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    // Binary mode puts \n and \r\n on disk exactly as given, which the line ending cases depend
    // on. The unnamed stream closes at the end of the statement, so the file is complete before a
    // loader opens it. An earlier table of the same name is replaced.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "Table" / (name + ".txt"), std::ios::binary) << text;
    }
    fs::path dir;
};

// Needs no TearDown: the folder set here is the one TableFixture goes back to, and these cases
// only read.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetDataDir(QUILLABY_DATA_DIR); }
};

}  // namespace

// A row that can't be read ends the load: the rows before it stay, one line is logged and later
// good rows are not reached. With "2x" in the second row, row 0 is kept, the error is logged and
// row 2 is skipped, so 1 row and 1 line. An empty row ends the table too, but silently.
TEST_F(TableFixture, RowRulesOfTheLoaders) {
    struct Case {
        const char* what;
        std::string text;
        size_t rows;
        size_t errorLines;
    } cases[] = {
        {"plain", "0|10|3\n1|20|4\n2|30|5\n", 3, 0},
        {"no final line feed", "0|10|3\n1|20|4", 2, 0},
        {"third row empty ends the table", "0|10|3\n1|20|4\n\n3|40|6\n", 2, 0},
        {"letter in an int field of row 2", "0|10|3\n1|2x|4\n2|30|5\n", 1, 1},
        {"too few fields", "0|10|3\n1|20\n", 1, 1},
        {"extra fields are ignored", "0|10|3|extra|more\n", 1, 0},
        {"white space around ints", " 0 | 10 |\t3 \n", 1, 0},
        {"CRLF rows", "0|10|3\r\n1|20|4\r\n", 2, 0},
        {"empty text", "", 0, 0},
    };
    for (auto& c : cases) {
        Write("2_goldbox", c.text);
        // Loaders append to their lists, so each case needs a new manager for its row count to
        // mean anything.
        TableDataManager t;
        engine::LogCapture log;
        t.Load_GoldBox();
        EXPECT_EQ(t.m_GoldBoxStage.size(), c.rows) << c.what;
        EXPECT_EQ(log.Count("Load_GoldBox"), c.errorLines) << c.what;
    }
    // a missing table: an empty list and one line
    fs::remove(dir / "Table" / "2_goldbox.txt");
    TableDataManager t;
    engine::LogCapture log;
    t.Load_GoldBox();
    EXPECT_TRUE(t.m_GoldBoxStage.empty());
    // Comparing the whole log shows how this differs from the empty text above: an empty file
    // loads nothing without a word, a missing file writes exactly this line.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Load_GoldBox"}));
}

TEST_F(TableFixture, TextFieldsTokensAndCarriageReturns) {
    // the last column is text: a CR before the line feed is dropped with the row's end
    Write("12_specialitem", "0|2|2000|₩2,400\r\n1|5|10000| ₩12,000 \n");
    // Tokens, unlike prices, lose white space on both sides: the spaces and CR around the first
    // one go, and so does the tab before the second.
    Write("16_adjust_stage", "1|  ab12cd \r\n2|\tzz99yy\n");
    Write("Text", "7|가|a|b|c|d|e|f|g|h|i|fr7\r\n");
    TableDataManager t;
    t.Load_PackageItem();
    t.LoadAdjustStageData();
    t.Load_LocalizingTable();
    // An ASSERT, because the next lines index the list and would read past its end if a row were
    // lost.
    ASSERT_EQ(t.m_packageitem.size(), 2u);
    EXPECT_EQ(t.m_packageitem[0].price, "₩2,400");
    EXPECT_EQ(t.m_packageitem[1].price, " ₩12,000 ");  // other text fields keep their characters
    ASSERT_EQ(t.adjustStageDataList.size(), 2u);
    EXPECT_EQ(t.adjustStageDataList[0].token, "ab12cd");
    EXPECT_EQ(t.adjustStageDataList[1].token, "zz99yy");
    // French is the last of the twelve fields, so its cell is the one that would carry a stray CR.
    t.currentLanguage = Lang::FR;
    EXPECT_EQ(t.GetLocalizeText(7), "fr7");
}

// The expected lines are the loaders' literal log text, uneven spelling and case included, so
// rewording a message means changing it here too. The file name only labels a failure; no table is
// written before the loop, so each loader meets a missing file.
TEST_F(TableFixture, LoadersAppendAndNameTheirOwnErrorLines) {
    struct Case {
        const char* file;
        void (TableDataManager::*load)();
        const char* line;
    } cases[] = {
        {"1_gateway", &TableDataManager::Load_GateWay, "Load_GateWay"},
        {"5_store", &TableDataManager::Load_Shop, "Load_Shop"},
        {"4_daily_reward", &TableDataManager::Load_DailyReward, "Load_DailyReward"},
        {"6_foodcar", &TableDataManager::Load_FoodTruck, "Load_FoodTruck error"},
        {"7_mission", &TableDataManager::Load_MissionGold, "Load_MissionGold error"},
        {"8_buyprice", &TableDataManager::Load_BuyGold, "Load_BuyGold error"},
        {"9_gpgs", &TableDataManager::Load_Achivement, "Load_Achivement error"},
        {"10_cp", &TableDataManager::Load_Cp, "Load_cp error"},
        {"11_freecoin", &TableDataManager::Load_FreeCoinReward, "Load_FreeCoinReward error"},
        {"12_specialitem", &TableDataManager::Load_PackageItem, "Load_PackageItem error"},
        {"13_freeBox", &TableDataManager::Load_FreeBoxReward, "Load_FreeBoxReward error"},
        {"14_attendReward", &TableDataManager::Load_AttendReward, "Load_AttendReward Error"},
        {"16_adjust_stage", &TableDataManager::LoadAdjustStageData, "Load CouponData Error"},
    };
    for (auto& c : cases) {
        TableDataManager t;
        engine::LogCapture log;
        (t.*c.load)();  // no file
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{c.line})) << c.file;
    }
    // One row loaded twice gives two entries: a loader doesn't clear its list first, so calling it
    // again doubles the data instead of refreshing it.
    Write("7_mission", "0|1|500|3\n");
    TableDataManager t;
    t.Load_MissionGold();
    t.Load_MissionGold();
    EXPECT_EQ(t.m_missiongold.size(), 2u);  // called once per run: a second call appends
}

// A row is a number followed by eleven texts. Loading keeps both rows numbered 5, hence three
// entries; the choice between them is made at lookup.
TEST_F(TableFixture, LocalisationRowsAndLanguages) {
    Write("Text",
          "5|가나|hello|こんにちは|哈囉|你好|नमस्ते|مرحبا|привет|hallo|cześć|bonjour\n"
          "5|second|second|second|second|second|second|second|second|second|second|second\n"
          "6|k|e|j|t|c|h|a|r|d|p|f\n");
    TableDataManager t;
    EXPECT_EQ(t.currentLanguage, Lang::EN);
    t.Load_LocalizingTable();
    ASSERT_EQ(t.m_LocalizingData.size(), 3u);
    // the column each language reads; four of them read the English one
    const char* expect[] = {"k", "e", "j", "t", "c", "e", "e", "e", "d", "e", "f"};
    // The enum value serves as index into expect, so that array has to follow the order of
    // Language. Entries 5, 6, 7 and 9 are "e" although their own columns hold h, a, r and p.
    for (int l = 0; l < TableDataManager::kLanguageCount; ++l) {
        t.currentLanguage = (Lang)l;
        EXPECT_EQ(t.GetLocalizeText(6), expect[l]) << l;
    }
    // A value outside the enum reads the English column as well, so a bad stored language still
    // shows text.
    t.currentLanguage = (Lang)42;
    EXPECT_EQ(t.GetLocalizeText(6), "e");
    t.currentLanguage = Lang::KO;
    EXPECT_EQ(t.GetLocalizeText(5), "가나");  // the first of two equal numbers wins
    // An unknown number gives a fixed text instead of an empty one and logs the number asked for.
    engine::LogCapture log;
    EXPECT_EQ(t.GetLocalizeText(99), "NULL Data");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"99 : Localizing Data NULL"}));
}

// The number in the line counts rows from zero: two good rows come first, so the row starting with
// "x" is reported as 2. The short row after it is never reached, which is why there is one line
// and not two.
TEST_F(TableFixture, DamagedLocalisationRowStopsWithItsNumber) {
    Write("Text", "0|a|b|c|d|e|f|g|h|i|j|k\n1|a|b|c|d|e|f|g|h|i|j|k\nx|a|b|c|d|e|f|g|h|i|j|k\n3|a|b|c\n");
    TableDataManager t;
    engine::LogCapture log;
    t.Load_LocalizingTable();
    EXPECT_EQ(t.m_LocalizingData.size(), 2u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error :2  Load_LocalizingTable"}));
}

TEST_F(TableFixture, LazilyReadLanguagesGiveWhatTheWholeTableGives) {
    // The shipped table and damaged ones, read whole and read for one language (the others on
    // first use): the same rows, lines and texts in every language, switched in any order.
    std::ifstream in(fs::path(QUILLABY_DATA_DIR) / "Table" / "Text.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string texts[] = {
        shipped,
        shipped.substr(0, shipped.size() / 2),                       // cut inside a row
        "0|a|b|c|d|e|f|g|h|i|j|k|extra\n1|a|b\n2|a|b|c|d|e|f|g|h|i|j|k\n",  // a short row ends it
        "4|a||c|||f|g|h|i||\n4|2|2|2|2|2|2|2|2|2|2|2\nx|a|b|c|d|e|f|g|h|i|j|k\n",  // empty fields, twice; no number
        "7|k|e|j|t|c|h|a|r|d|p|f\r\n\r\n8|k|e|j|t|c|h|a|r|d|p|f\n",   // CR LF, an empty row
    };
    // Goes back to Korean after other languages have been read, takes languages that fall back to
    // English, and ends with an unknown value, so both first use and reuse of a column are
    // covered.
    const Lang order[] = {Lang::RU, Lang::KO, Lang::FR, Lang::EN, Lang::JA, Lang::ZH_TW,
                          Lang::ZH_CN, Lang::DE, Lang::HI, Lang::KO, (Lang)42};
    for (size_t t = 0; t < std::size(texts); ++t) {
        Write("Text", texts[t]);
        // The language has to be set before loading, since the lazy load reads that one up front.
        // Starting from three of them shows that the result doesn't depend on which came first.
        for (Lang start : {Lang::EN, Lang::KO, Lang::DE}) {
            TableDataManager whole, lazy;
            whole.currentLanguage = lazy.currentLanguage = start;
            std::vector<std::string> wholeLines, lazyLines;
            {
                // Each load has a capture in its own block, so that the lines of one manager can't
                // end up in the other's list.
                engine::LogCapture log;
                whole.Load_LocalizingTable();
                wholeLines = log.Lines();
            }
            {
                engine::LogCapture log;
                lazy.Load_LocalizingTableLazily();
                lazyLines = log.Lines();
            }
            // Damage must be reported at load time even when it lies in a column that the starting
            // language doesn't use; waiting for the first use would make the logs differ.
            EXPECT_EQ(lazyLines, wholeLines) << t;
            ASSERT_EQ(lazy.m_LocalizingData.size(), whole.m_LocalizingData.size()) << t;
            // -1 and 99999 stand for numbers the tables don't have, so the answer to a failed
            // lookup is compared too.
            std::set<int> numbers = {-1, 99999};
            for (auto& row : whole.m_LocalizingData) numbers.insert(row.index);
            for (Lang l : order) {
                whole.currentLanguage = lazy.currentLanguage = l;
                for (int n : numbers) ASSERT_EQ(lazy.GetLocalizeText(n), whole.GetLocalizeText(n)) << t << " " << n;
            }
            // Texts alone wouldn't show rows swapped or numbered differently, so the row numbers
            // are compared by position.
            for (size_t i = 0; i < whole.m_LocalizingData.size(); ++i)
                EXPECT_EQ(lazy.m_LocalizingData[i].index, whole.m_LocalizingData[i].index);
        }
    }
}

// What gets stored is the language in force after the call, not the code passed in. A code that
// isn't recognised, such as "zh-TW" with a hyphen instead of "zh_TW", leaves the language alone
// but still writes it.
TEST_F(TableFixture, LanguageCodesAreStored) {
    struct Case {
        Lang before;
        const char* code;
        Lang after;
    } cases[] = {
        {Lang::EN, "ko", Lang::KO}, {Lang::KO, "zh_TW", Lang::ZH_TW}, {Lang::KO, "fr", Lang::FR},
        {Lang::JA, "EN", Lang::JA},  // case matters: the language stays, and is still stored
        {Lang::EN, "pt", Lang::EN},  // an unknown device language on a fresh manager stores 1
        {Lang::EN, "zh-TW", Lang::EN},
    };
    for (auto& c : cases) {
        TableDataManager t;
        t.currentLanguage = c.before;
        t.LocalTextSetting(c.code);
        EXPECT_EQ(t.currentLanguage, c.after) << c.code;
        EXPECT_EQ(Keys::CurrenLanguage.Get(), (int)c.after) << c.code;
    }
}

// The reminder table has one row of language codes and one row of texts in the same order. A
// language without a column gets the English text.
TEST_F(TableFixture, ReminderTexts) {
    Write("notification", "ko|en|fr\n한국어|english|français\n");
    TableDataManager t;
    t.Load_NotificationTable();
    EXPECT_EQ(t.GetLocalizedNotification("fr"), "français");
    EXPECT_EQ(t.GetLocalizedNotification("de"), "english");
    // A code given twice, fewer texts than codes, and a missing second row each end in the same
    // single line.
    for (const char* bad : {"ko|en|ko\na|b|c\n", "ko|en|fr\na|b\n", "ko|en\n"}) {
        Write("notification", bad);
        TableDataManager d;
        engine::LogCapture log;
        d.Load_NotificationTable();
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error :  Load_NotificationTable"})) << bad;
    }
    // English is not required when loading; its absence shows only when a lookup needs the
    // fallback.
    Write("notification", "ko|fr\na|b\n");
    TableDataManager noEnglish;
    noEnglish.Load_NotificationTable();
    EXPECT_EQ(noEnglish.GetLocalizedNotification("de"), "");  // nothing to fall back to
}

TEST(TableDataManagerFonts, FontPerLanguage) {
    // Runs one past the last language so that a value outside the enum is covered. An empty result
    // means that the current font stays.
    for (int l = 0; l < TableDataManager::kLanguageCount + 1; ++l) {
        auto f = TableDataManager::FontFor((Lang)l);
        switch ((Lang)l) {
            case Lang::KO:
                ASSERT_TRUE(f);
                EXPECT_EQ(f->name, "BM JUA_TTF");
                EXPECT_EQ(f->asset, "Font/BMJUA_TTF");
                break;
            case Lang::EN: case Lang::JA: case Lang::ZH_TW: case Lang::ZH_CN: case Lang::DE: case Lang::FR:
                ASSERT_TRUE(f) << l;
                EXPECT_EQ(f->name, "Janda Manatee Solid");
                EXPECT_EQ(f->asset, "Font/JandaManateeSolid");
                break;
            default: EXPECT_FALSE(f) << l;  // HI, AR, RU, PL and unknown values keep the font
        }
    }
}

// ---------------------------------------------------------------- the shipped tables

TEST_F(ShippedTables, EveryTuningTableLoadsWithItsRows) {
    // The row counts are exact, so adding or removing a row in a shipped table means changing its
    // number here.
    TableDataManager t;
    engine::LogCapture log;
    t.LoadAllTuningTables();
    // The streamed part is evaluated only when the check fails, and then there is a first line for
    // front() to return.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_EQ(t.m_GateWay.size(), 9u);
    EXPECT_EQ(t.m_GoldBoxStage.size(), 30u);
    EXPECT_EQ(t.m_ShopList.size(), 13u);
    EXPECT_EQ(t.m_DailyReward.size(), 11u);
    EXPECT_EQ(t.m_Foodtruck.size(), 30u);
    EXPECT_EQ(t.m_missiongold.size(), 10u);
    EXPECT_EQ(t.m_buyprice.size(), 14u);
    EXPECT_EQ(t.m_achivement.size(), 29u);
    EXPECT_EQ(t.m_cp.size(), 3u);
    EXPECT_EQ(t.m_FreeRewardlist.size(), 10u);
    EXPECT_EQ(t.m_packageitem.size(), 3u);
    EXPECT_EQ(t.m_FreeBoxlist.size(), 7u);
    EXPECT_EQ(t.attendRewardList.size(), 7u);
    EXPECT_EQ(t.adjustStageDataList.size(), 25u);

    // readers index by row position: every index equals its position
    auto positions = [](auto& list, const char* name) {
        // Holds for twelve of the fourteen lists; m_cp and adjustStageDataList are not put through
        // it. A row inserted in the middle of a table needs the rows after it renumbered.
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].index, (int)i) << name;
    };
    positions(t.m_GateWay, "1_gateway");
    positions(t.m_GoldBoxStage, "2_goldbox");
    positions(t.m_ShopList, "5_store");
    positions(t.m_DailyReward, "4_daily_reward");
    positions(t.m_Foodtruck, "6_foodcar");
    positions(t.m_missiongold, "7_mission");
    positions(t.m_buyprice, "8_buyprice");
    positions(t.m_achivement, "9_gpgs");
    positions(t.m_FreeRewardlist, "11_freecoin");
    positions(t.m_packageitem, "12_specialitem");
    positions(t.m_FreeBoxlist, "13_freeBox");
    positions(t.attendRewardList, "14_attendReward");
    for (size_t g = 0; g < t.m_Foodtruck.size(); ++g) EXPECT_EQ(t.m_Foodtruck[g].grade, (int)g);

    // what the readers rely on
    for (auto& s : t.m_ShopList) EXPECT_FALSE(s.price.empty());
    // regex_match has to cover the whole token, so a seventh character fails as surely as a
    // capital letter.
    for (auto& a : t.adjustStageDataList) EXPECT_TRUE(std::regex_match(a.token, std::regex("[a-z0-9]{6}")));
    // Groups the values by type, keeping table order. The four sizes below add up to 7 + 9 + 5 + 8
    // = 29, the full row count, so a row of any other type would break one of the checks.
    std::map<int, std::vector<int>> series;
    for (auto& a : t.m_achivement) series[a.type].push_back(a.value);
    EXPECT_EQ(series[0].size(), 7u);
    EXPECT_EQ(series[2].size(), 9u);
    EXPECT_EQ(series[3].size(), 5u);
    EXPECT_EQ(series[4].size(), 8u);
    // Values may repeat but not fall from one row to the next within a type.
    for (auto& [type, values] : series) EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << type;
    // Wherever the type changes, the new type must not have occurred earlier. With types 0, 0, 2,
    // 0 the change at position 3 finds two earlier rows of type 0 and fails.
    for (size_t i = 1; i < t.m_achivement.size(); ++i) {  // each series in one block
        if (t.m_achivement[i].type != t.m_achivement[i - 1].type) {
            EXPECT_EQ(std::count_if(t.m_achivement.begin(), t.m_achivement.begin() + i,
                                    [&](auto& a) { return a.type == t.m_achivement[i].type; }), 0);
        }
    }
    // Single rates may be zero; the check is on their sum.
    int totalRate = 0;
    for (auto& f : t.m_FreeBoxlist) totalRate += f.rate1;
    EXPECT_GT(totalRate, 0);
}

TEST_F(ShippedTables, EveryShownTextRowExistsInAllElevenLanguages) {
    TableDataManager t;
    engine::LogCapture log;
    t.Load_LocalizingTable();
    t.Load_NotificationTable();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    // the row numbers the screens and popups show
    std::set<int> shown = {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  17,
                           18,  19,  20,  21,  22,  23,  25,  33,  34,  35,  36,  37,  38,  39,  40,  41,  43,
                           44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  57,  58,  119, 120, 121,
                           122, 123, 125, 126, 127, 128, 129, 130, 131, 133, 134, 140, 141, 142, 143, 144, 145,
                           146, 147, 148, 149, 180, 181, 184, 185, 186, 190, 191, 194, 197, 198, 199, 200, 204,
                           210, 211, 212, 213, 214, 215, 216, 217, 223, 288, 289, 355, 356, 361, 363, 364, 365,
                           366, 367, 368, 369, 370, 371, 372, 373, 374, 375, 380, 381, 382, 383, 384, 385,
                           386, 387, 388, 389, 1600};
    // Adds rows 59 to 87; row 58 is already in the list above.
    for (int g = 1; g < 30; ++g) shown.insert(58 + g);  // truck names
    std::set<int> have;
    for (auto& row : t.m_LocalizingData) {
        // insert reports false for a number seen before. Lookup takes the first of two equal rows,
        // so the text of a second one would never be shown.
        EXPECT_TRUE(have.insert(row.index).second) << "row twice: " << row.index;
        // Looks at every column of every row, including those that GetLocalizeText replaces with
        // English and rows not in the shown set.
        for (const std::string* cell : {&row.kor, &row.eng, &row.ja, &row.zh_TW, &row.zh_CN, &row.hi, &row.ar,
                                        &row.ru, &row.de, &row.pl, &row.fr})
            EXPECT_FALSE(cell->empty()) << "empty cell in row " << row.index;
    }
    for (int n : shown) EXPECT_TRUE(have.count(n)) << "missing row " << n;
    for (int l = 0; l < TableDataManager::kLanguageCount; ++l) {
        t.currentLanguage = (Lang)l;
        for (int n : shown) EXPECT_NE(t.GetLocalizeText(n), "NULL Data");
        EXPECT_FALSE(t.GetLocalizedNotification(TableDataManager::LanguageCode((Lang)l)).empty());
    }
    // The loop above can't notice a missing reminder language, because the lookup would answer in
    // English; the count does.
    EXPECT_EQ(t.notificationDict.size(), 11u);
}

// Stricter than the loaders, which accept CR LF and a missing last line feed. Reading in binary
// mode keeps a CR visible on platforms that translate line ends.
TEST_F(ShippedTables, FilesUseLineFeedsOnly) {
    for (auto& e : fs::directory_iterator(fs::path(QUILLABY_DATA_DIR) / "Table")) {
        std::ifstream in(e.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find('\r'), std::string::npos) << e.path();
        EXPECT_FALSE(text.empty()) << e.path();
        EXPECT_EQ(text.back(), '\n') << e.path();
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << e.path();  // an empty row would end it early
    }
}
