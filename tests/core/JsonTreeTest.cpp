// The quick tree the records are read from must read every text it takes exactly as the full
// parser does (same kinds, same values, same key order), and leave every other text to it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/DataManager.h"
#include "core/JsonMapper.h"
#include "core/JsonTree.h"
#include "engine/Resources.h"
#include "ui/screens/TutorialInfo.h"

#ifndef QUILLABY_DATA_DIR
#define QUILLABY_DATA_DIR "data"
#endif

namespace {

// the tree as the full parser's ordered tree, kinds kept
Json AsJson(const JsonTree::Value& v) {
    if (v.is_null()) return Json(nullptr);
    if (v.is_boolean()) return Json(v.get<bool>());
    if (v.is_number_unsigned()) return Json(v.get<uint64_t>());
    if (v.is_number_integer()) return Json(v.get<int64_t>());
    if (v.is_number()) return Json(v.get<double>());
    if (v.is_string()) return Json(v.get<std::string>());
    if (v.is_array()) {
        Json a = Json::array();
        for (size_t i = 0; i < v.size(); ++i) a.push_back(AsJson(v[i]));
        return a;
    }
    Json o = Json::object();
    for (auto it = v.begin(); it != v.end(); ++it) o[it.key()] = AsJson(it.value());
    return o;
}

// equal values of equal kinds, in the same order (nlohmann's == takes 1 and 1.0 as equal)
bool Same(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_array() || a.is_object()) {
        if (a.size() != b.size()) return false;
        auto x = a.begin(), y = b.begin();
        for (; x != a.end(); ++x, ++y) {
            if (a.is_object() && x.key() != y.key()) return false;
            if (!Same(*x, *y)) return false;
        }
        return true;
    }
    if (a.is_number_float()) return std::memcmp(&a.get_ref<const double&>(), &b.get_ref<const double&>(), sizeof(double)) == 0;
    return a == b;
}

// true when the tree took the text; fails the test when it took one the full parser reads otherwise
bool TakesAsFullParser(const std::string& text) {
    JsonTree tree;
    if (!tree.Parse(text)) return false;
    Json full;
    try {
        full = Json::parse(text);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the tree took a text the full parser rejects (" << e.what() << "): " << text;
        return true;
    }
    EXPECT_TRUE(Same(AsJson(tree.Root()), full)) << text;
    return true;
}

// a record read through JsonMapper (the tree first) and through the full parser alone: the
// same record, or the same error
template <class T>
void ExpectSameRecord(const std::string& text) {
    std::string quickWhy, fullWhy;
    T quick{}, full{};
    bool quickOk = JsonMapper::FromText(text, quick, &quickWhy);
    bool fullOk = true;
    try {
        if (jsonmap_detail::HasDict<T>()) JsonMapper::FromValue(Json::parse(text), full);
        else JsonMapper::FromValue(JsonIn::parse(text), full);
    } catch (const std::exception& e) {
        fullOk = false;
        fullWhy = e.what();
    }
    ASSERT_EQ(quickOk, fullOk) << text << "\n" << quickWhy << "\n" << fullWhy;
    if (quickOk) EXPECT_EQ(JsonMapper::ToText(quick), JsonMapper::ToText(full)) << text;
    else EXPECT_EQ(quickWhy, fullWhy) << text;
}

std::string Shipped(const std::string& path) {
    engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
    auto text = engine::Resources::LoadText(path);
    return text ? *text : "";
}

}  // namespace

TEST(JsonTree, TakesPlainJsonAsTheFullParserReadsIt) {
    const char* taken[] = {
        "{}", "[]", " \t\r\n[ ] ", "0", "-0", "-0.0", "1.5e3", "1E+2", "2e-5", "123456789.125",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "true", "false", "null", "\"\"", "\"a\\n\\\"b\\\\ \\/ \\t\\b\\f\\r\"", "\"한글 ✓ 𝄞\"",
        "{\"a\":1,\"b\":[true,false,null,{\"c\":[]}],\"\":\"e\"}", "[[[[1]]],[2,[3]]]",
        "{\"k\\\"ey\":1,\"k\\\\ey\":2}",
    };
    for (const char* text : taken) EXPECT_TRUE(TakesAsFullParser(text)) << text;
    // 300 members: repeated keys are found among many
    std::string wide = "{";
    for (int i = 0; i < 300; ++i) wide += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
    EXPECT_TRUE(TakesAsFullParser(wide + "}"));
    EXPECT_FALSE(TakesAsFullParser(wide + ",\"17\":0}"));
}

TEST(JsonTree, LeavesTheRestToTheFullParser) {
    const char* left[] = {
        "", " ", "{\"a\":1,\"a\":2}", "\"\\u0041\"", "\xEF\xBB\xBF{}", "1e999", "-1e999", "01", "-", "1.", ".5",
        "1e", "+1", "[1,]", "[,1]", "{\"a\" 1}", "{\"a\":}", "{,}", "{\"a\":1,}", "tru", "nul", "truex", "1 2",
        "\"\x01\"", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE0\x80\xAF\"", "\"\xC3\"",
        "\"open", "[1", "{\"a\":1", "\"\\x\"", "NaN", "Infinity", "[1] x", "'a'", "{a:1}", "// c\n{}",
    };
    for (const char* text : left) EXPECT_FALSE(TakesAsFullParser(text)) << text;
    EXPECT_FALSE(TakesAsFullParser(std::string(300, '[') + std::string(300, ']')));
    EXPECT_FALSE(TakesAsFullParser(std::string("[1]\0", 4)));
    EXPECT_FALSE(TakesAsFullParser(std::string("\"a\0b\"", 5)));
}

TEST(JsonTree, RecordsReadTheSameThroughEitherParser) {
    const char* texts[] = {
        "{\"m_DicMissionType\":{\"1\":\"OrderN\",\"2\":\"Bear\"}}",
        "{\"m_DicMissionType\":{\"1\":\"OrderN\",\"1\":\"Bear\"}}",   // the full parser keeps the last
        "{\"m_DicMissionType\":{\"1\":\"Nope\"}}",                      // the same error
        "{\"m_DicMissionType\":[1]}", "{\"m_DicMissionType\":{\"1\":3}}", "[]", "{", "",
    };
    for (const char* text : texts) ExpectSameRecord<WorldData>(text);
    ExpectSameRecord<Stage>("{\"limit_Move\":\"x\"}");
    ExpectSameRecord<Stage>("{\"limit_Move\":3.5}");
    ExpectSameRecord<Stage>("{\"limit_Move\":-3000000000}");
    ExpectSameRecord<Stage>("{\"panels\":[{\"listinfo\":[{\"paneltype\":\"Nope\"}]}]}");
}

// every shipped file the start reads as JSON, and many texts near them: a byte dropped, doubled
// or changed to one that matters to JSON
TEST(JsonTree, ShippedFilesAndTextsNearThemReadAsTheFullParserReadsThem) {
    const std::string stage = Shipped("Data/Stage/1"), tutorial = Shipped("Data/Tutorial/Tutorial"),
                      world = Shipped("Data/Stage/World/WorldData"), named = Shipped("Data/Stage/10044");
    for (const std::string* text : {&stage, &tutorial, &world, &named}) {
        ASSERT_FALSE(text->empty());
        EXPECT_TRUE(TakesAsFullParser(*text));
    }
    ExpectSameRecord<Stage>(stage);
    ExpectSameRecord<Stage>(named);
    ExpectSameRecord<TutorialData>(tutorial);
    ExpectSameRecord<WorldData>(world);

    std::mt19937 rng(30);
    const char kMatter[] = "{}[],:\"\\0123456789.-+eE tfnu\x80\xC3\xA9";
    int taken = 0;
    for (int n = 0; n < 600; ++n) {
        const std::string& base = n % 3 == 0 ? stage : n % 3 == 1 ? tutorial : world;
        std::string text = base;
        for (int edits = 1 + (int)(rng() % 3); edits > 0; --edits) {
            size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0: text.erase(at, 1); break;
                case 1: text.insert(at, 1, text[at]); break;
                default: text[at] = kMatter[rng() % (sizeof kMatter - 1)]; break;
            }
        }
        taken += TakesAsFullParser(text);
        if (n % 3 == 0) ExpectSameRecord<Stage>(text);
        else if (n % 3 == 1) ExpectSameRecord<TutorialData>(text);
        else ExpectSameRecord<WorldData>(text);
    }
    EXPECT_GT(taken, 60);  // the edits that keep the text JSON were read by the tree
}
