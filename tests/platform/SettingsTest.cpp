// Settings files are read through the quick JSON tree when it takes them: every getter must
// answer as it does over the full parser's reading of the same text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "engine/Resources.h"
#include "platform/Settings.h"
#include "tests/core/TempFolder.h"

#ifndef QUILLABY_DATA_DIR
// Used when the build passes no folder. It is relative, so the test then has to run from the
// directory that holds data.
#define QUILLABY_DATA_DIR "data"
#endif

namespace {

// The answers of all the getters for one key. The defaulted comparison covers every field, so a
// difference in a single getter is enough to fail.
struct Answers {
    bool has;
    std::string text;
    std::optional<double> number;
    std::vector<int> ints;
    std::vector<std::string> texts;
    std::map<std::string, std::string> map;
    bool operator==(const Answers&) const = default;
};

Answers Ask(const std::string& key) {
    return {Settings::Has(key),          Settings::GetString(key, "<none>"), Settings::GetNumber(key),
            Settings::GetIntArray(key), Settings::GetStringArray(key),     Settings::GetStringMap(key)};
}

}  // namespace

TEST(Settings, AFileReadsAsTheFullParserReadsIt) {
    auto shipped = engine::FileIO::ReadFile(std::string(QUILLABY_DATA_DIR) + "/Config/settings.json", engine::FileIO::kDataCap);
    ASSERT_TRUE(shipped);
    const std::string texts[] = {
        *shipped,
        R"({"u": 5, "i": -7, "zero": -0, "f": 2.5, "e": 1e3, "big": 18446744073709551615, "over": 18446744073709551616,
            "s": "a\"b\\c\/d\n\t", "k": "한국어 日本語", "t": true, "n": null,
            "ints": [1, -2, 3.5, "4", 5], "strs": ["x", 1, "y", null], "m": {"a": "1", "b": 2, "c": {"d": "e"}},
            "nested": [[1, [2]], {"x": [3]}], "empty": {}, "none": []})",
        R"({"esc": "\u00e9", "n": 1})",         // an escape the quick tree leaves to the full parser
        R"({"twice": "1", "twice": "2"})",     // so is a repeated key
        R"([1, 2])",                           // not an object: nothing
        R"({"cut": )",                         // does not parse: nothing
    };
    TempFolder data, config;
    const std::string oldData = engine::Resources::DataDir();
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, since the setenv below may invalidate the pointer that getenv returned.
    const std::string keepConfig = oldConfig ? oldConfig : "";
    engine::Resources::SetDataDir(data.Path());
    ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        // With exceptions off, text that does not parse gives a discarded value. That is not an
        // object, so it becomes an empty one below, just as the array does.
        auto plain = nlohmann::json::parse(text, nullptr, false);
        // Asked in every round, so texts that yield no keys still have something to compare.
        std::vector<std::string> keys{"missing"};
        if (plain.is_object())
            for (auto& [k, v] : plain.items()) keys.push_back(k);
        if (!plain.is_object()) plain = nlohmann::json::object();

        // The expected answers are collected first, because Load replaces the tree that is set
        // here.
        Settings::SetForTests(plain);
        std::vector<Answers> expected;
        for (const std::string& k : keys) expected.push_back(Ask(k));

        data.Write("Config/settings.json", text);
        Settings::Load();
        for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Ask(keys[i]), expected[i]) << keys[i];
    }
    engine::Resources::SetDataDir(oldData);
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    // Both folders are back in place by now, so this reload leaves the real settings to later
    // tests and not those of the last text.
    Settings::Load();
}
