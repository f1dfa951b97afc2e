/*
 * Checks the mapping between C++ structs and JSON text in both directions. Small local types with
 * one field of each supported kind are written, read back and compared, then single texts probe
 * the rules for missing keys, null, wrong types and broken input. A successful read changes only
 * the fields the text supplies, and a failed one leaves the target as it was and reports where the
 * trouble lies. The last test applies the same round trip to the much larger Stage record.
 */
#include <gtest/gtest.h>

#include "core/JsonMapper.h"
#include "core/Stage.h"

namespace {

// The numbers have gaps, a negative and no ascending order, so code that confused a member's
// position with its value would fail: Pear is second but reads from 7.
enum class Fruit : int { Apple = 0, Pear = 7, Fig = -2 };
QJSON_ENUM(Fruit, Apple, Pear, Fig)

struct Inner {
    int n = 1;
    std::string s = "in";
    bool operator==(const Inner&) const = default;
    QJSON_FIELDS(n, s)
};

// one field of every kind the mapping knows
struct Sample {
    // Most starting values differ from zero or empty, so a test can tell a field that kept its
    // constructor value from one that was cleared.
    int i = 3;
    int64_t big = 5;
    bool flag = false;
    float f = 0.5f;
    std::string text = "a";
    std::optional<std::string> maybe;
    Fruit fruit = Fruit::Apple;
    std::vector<int> list{1, 2};
    std::vector<std::vector<Fruit>> grid;
    std::vector<bool> mask = std::vector<bool>(3, true);
    std::array<int, 2> pair{0, 0};
    // JsonDict keeps the order in which keys were added, while std::map sorts them. The same two
    // kinds of key order are checked in the written text.
    JsonDict<int> dict;
    std::map<std::string, Fruit> sorted;
    Inner inner;
    std::vector<Inner> inners;
    std::optional<Inner> none;
    int cache = 42;  // not written

    // Compares cache too, although it is not mapped, so a test that reads a Sample back has to
    // copy cache across first.
    bool operator==(const Sample&) const = default;
    // The order of names here is the order of keys in the text. A field left out is neither
    // written nor read.
    QJSON_FIELDS(i, big, flag, f, text, maybe, fruit, list, grid, mask, pair, dict, sorted, inner, inners, none)
};

Sample Filled() {
    Sample s;
    s.i = -7;
    // Too large for 32 bits, so a 64-bit value cut down on the way would show.
    s.big = 9000000000LL;
    s.flag = true;
    // Must be written as 0.1 and not with the extra digits that appear when the float is widened
    // to a double.
    s.f = 0.1f;
    s.text = "한글 \"q\"";
    s.maybe = "m";
    s.fruit = Fruit::Fig;
    s.list = {4};
    s.grid = {{Fruit::Pear}, {}, {Fruit::Apple, Fruit::Fig}};
    s.mask = {false, true};
    s.pair = {8, 9};
    // Added as z, then a, and expected in that order, whereas the sorted map below gets b first
    // and writes a first.
    s.dict["z"] = 1;
    s.dict["a"] = 2;
    s.sorted["b"] = Fruit::Pear;
    s.sorted["a"] = Fruit::Apple;
    s.inner = {2, "x"};
    s.inners = {{3, "y"}};
    s.cache = 1;
    return s;
}

}  // namespace

TEST(JsonMapper, WritesCompactTextInDeclarationOrderWithEnumNames) {
    EXPECT_EQ(JsonMapper::ToText(Filled()),
              "{\"i\":-7,\"big\":9000000000,\"flag\":true,\"f\":0.1,\"text\":\"한글 \\\"q\\\"\",\"maybe\":\"m\","
              "\"fruit\":\"Fig\",\"list\":[4],\"grid\":[[\"Pear\"],[],[\"Apple\",\"Fig\"]],\"mask\":[false,true],"
              "\"pair\":[8,9],\"dict\":{\"z\":1,\"a\":2},\"sorted\":{\"a\":\"Apple\",\"b\":\"Pear\"},"
              "\"inner\":{\"n\":2,\"s\":\"x\"},\"inners\":[{\"n\":3,\"s\":\"y\"}],\"none\":null}");
}

TEST(JsonMapper, ReadsBackWhatItWroteExceptUnwrittenFields) {
    Sample in = Filled();
    std::string text = JsonMapper::ToText(in);
    auto out = JsonMapper::FromText<Sample>(text);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->cache, 42);  // constructor value: the field is not written
    // With the one unmapped field made equal, the comparison below covers the mapped fields alone.
    out->cache = in.cache;
    EXPECT_EQ(*out, in);
    EXPECT_EQ(JsonMapper::ToText(*out), text);
}

TEST(JsonMapper, ReaderRules) {
    struct Case {
        const char* text;
        std::function<void(const Sample&)> check;
    };
    const Case cases[] = {
        // a missing key keeps the constructor value
        {"{}", [](const Sample& s) { EXPECT_EQ(s, Sample{}); }},
        {"{\"i\":9}", [](const Sample& s) { EXPECT_EQ(s.i, 9); EXPECT_EQ(s.list, (std::vector<int>{1, 2})); }},
        // a key naming no field is skipped
        {"{\"nope\":[1,{\"x\":2}],\"i\":4}", [](const Sample& s) { EXPECT_EQ(s.i, 4); }},
        // an enum reads by name or by the member's number
        {"{\"fruit\":7}", [](const Sample& s) { EXPECT_EQ(s.fruit, Fruit::Pear); }},
        {"{\"fruit\":-2}", [](const Sample& s) { EXPECT_EQ(s.fruit, Fruit::Fig); }},
        {"{\"fruit\":\"Pear\"}", [](const Sample& s) { EXPECT_EQ(s.fruit, Fruit::Pear); }},
        // an array replaces the constructor's whole, at the text's length
        {"{\"list\":[]}", [](const Sample& s) { EXPECT_TRUE(s.list.empty()); }},
        {"{\"mask\":[true,false,true,true,false]}", [](const Sample& s) { EXPECT_EQ(s.mask.size(), 5u); }},
        // null: empty where the field may be null, the constructor value elsewhere
        {"{\"maybe\":null,\"none\":null}", [](const Sample& s) { EXPECT_FALSE(s.maybe); EXPECT_FALSE(s.none); }},
        {"{\"i\":null,\"list\":null,\"inner\":null}", [](const Sample& s) { EXPECT_EQ(s, Sample{}); }},
        {"{\"none\":{\"n\":5}}", [](const Sample& s) { ASSERT_TRUE(s.none); EXPECT_EQ(*s.none, (Inner{5, "in"})); }},
        // a dictionary replaces the constructor's and keeps the text's order
        {"{\"dict\":{\"q\":1,\"b\":2}}", [](const Sample& s) { EXPECT_EQ(s.dict.begin()->first, "q"); }},
        // any number reads into a float
        {"{\"f\":2}", [](const Sample& s) { EXPECT_EQ(s.f, 2.f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // A fresh Sample for each text, so whatever the text does not mention must still hold its
        // constructor value.
        Sample s;
        ASSERT_TRUE(JsonMapper::FromText(c.text, s, &error)) << error;
        c.check(s);
    }
}

// The expected strings are paths to the bad value, with list indexes counted from 0: grid[1][0] is
// the first entry of the second row. 3000000000 is a valid number but exceeds the int limit of
// 2147483647, and a fraction is refused for an int rather than rounded.
TEST(JsonMapper, WrongTypesFailTheWholeReadAndNameTheField) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"i\":\"3\"}", "i:"},
        {"{\"i\":3.5}", "i:"},
        {"{\"i\":3000000000}", "i:"},
        {"{\"flag\":1}", "flag:"},
        {"{\"text\":5}", "text:"},
        {"{\"fruit\":\"Banana\"}", "fruit:"},
        {"{\"fruit\":3}", "fruit:"},
        {"{\"fruit\":true}", "fruit:"},
        {"{\"list\":{}}", "list:"},
        {"{\"grid\":[[\"Pear\"],[\"Kiwi\"]]}", "grid[1][0]:"},
        {"{\"pair\":[1]}", "pair:"},
        {"{\"inners\":[{\"n\":\"x\"}]}", "inners[0].n:"},
        {"{\"dict\":{\"k\":false}}", "dict.k:"},
        {"[1,2]", "(top):"},
        {"{\"i\":1", "parse"},
        {"", "parse"},
    };
    for (auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        // Starts from non-default values, so both a partial overwrite and a reset to defaults
        // would be noticed.
        Sample s = Filled();
        std::string error;
        EXPECT_FALSE(JsonMapper::FromText(text, s, &error));
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_EQ(s, Filled());  // untouched
        // The form that returns an optional reports the same failure as an empty result.
        EXPECT_FALSE(JsonMapper::FromText<Sample>(text));
    }
}

TEST(JsonMapper, StageRecordRoundTripsEveryField) {
    Stage st;
    st.DropDirs = {{DROP_DIR::L, DROP_DIR::List}, {}};
    st.isUseGravity = true;
    // One entry has no addData and the other holds text that is itself JSON, so both null and
    // escaped inner quotes are exercised.
    st.panels[3].listinfo = {{PanelType::Default_Full, 1, 0, std::nullopt},
                             {PanelType::ConveyerBelt, 2, 5, std::string("{\"a\":1}")}};
    st.items[4] = ItemType::Misson_Food6;
    st.colors[4] = ColorType::Rnd;
    st.focus = {1, 80};
    st.KeySpawnLine[8] = true;
    st.foodSpawnLineY.reset();
    st.appearColor[5] = true;
    // Needs more than 32 bits, which shows that the star scores are not narrowed.
    st.scoreStar3 = 1LL << 40;
    st.limit_Move = 31;
    st.missionType = MissionType::JellyKing;
    st.isJellyKingMission = true;
    st.missionInfo = {{MissionType::Wafer, MissionKind::Wafer, 12}};
    st.TimeBomb_FirstCount = 9;
    st.Mystery_SettingType = MysterySettingType::Mystery_Last_Test;
    st.S_Tree_SettingType = S_TreeSettingType::Last_Test;
    st.JewelTreeItem[2] = ItemType::Ghost;
    std::string text = JsonMapper::ToText(st);
    // Only panel 3 was filled, so the first panel appears with an empty list: untouched panels are
    // still written.
    EXPECT_EQ(text.rfind("{\"DropDirs\":[[\"L\",\"List\"],[]],\"isUseGravity\":true,\"panels\":[{\"listinfo\":[]}", 0), 0u);
    EXPECT_NE(text.find("\"foodSpawnLineY\":null"), std::string::npos);
    EXPECT_NE(text.find("{\"paneltype\":\"ConveyerBelt\",\"defence\":2,\"value\":5,\"addData\":\"{\\\"a\\\":1}\"}"),
              std::string::npos);
    auto back = JsonMapper::FromText<Stage>(text);
    ASSERT_TRUE(back);
    // Equality catches a wrong value, and the text comparison after it also catches a change in
    // how a value is written.
    EXPECT_EQ(*back, st);
    EXPECT_EQ(JsonMapper::ToText(*back), text);
}
