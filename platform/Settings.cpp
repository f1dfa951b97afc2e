/*
 * Merges two JSON files into one process-wide object and answers typed lookups from it. Load takes
 * the shipped file as the base and lays the user's file over it; the first lookup triggers Load
 * through Values, unless a test has set an object before. A getter that meets a missing key or a
 * value of the wrong type returns its default or an empty result instead of failing.
 */
#include "platform/Settings.h"

#include <cstdlib>

#include "engine/FileIO.h"
#include "engine/JsonTree.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
struct State {
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
};
State& S() {
    static State s;
    return s;
}

// Copies the quick tree into the JSON type the getters work on, recursing once per level of
// nesting.
nlohmann::json ToJson(const JsonTree::Value& v) {
    if (v.is_object()) {
        nlohmann::json o = nlohmann::json::object();
        for (auto it = v.begin(); it != v.end(); ++it) o[it.key()] = ToJson(it.value());
        return o;
    }
    if (v.is_array()) {
        nlohmann::json a = nlohmann::json::array();
        for (size_t i = 0; i < v.size(); ++i) a.push_back(ToJson(v[i]));
        return a;
    }
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>();
    // Unsigned is asked before signed so that a value above the int64 range, such as
    // 18446744073709551615, keeps its digits.
    if (v.is_number_unsigned()) return v.get<uint64_t>();
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number()) return v.get<double>();
    return nullptr;
}

// the file's JSON object; none when absent, none with why when refused or not an object
std::optional<nlohmann::json> ReadObject(const std::string& path, std::string& why) {
    why.clear();
    engine::FileIO::ReadError error;
    auto text = engine::FileIO::ReadFile(path, engine::FileIO::kDataCap, &why, &error);
    if (!text) {
        // An absent file is told apart by an empty why: Load passes over it silently for the
        // user's file but logs it for the shipped one.
        if (error == engine::FileIO::ReadError::Missing) why.clear();
        return std::nullopt;
    }
    // the quick tree for an object it takes (it reads it as the full parser would), the full
    // parser for the rest and for its reasons
    JsonTree tree;
    if (tree.Parse(*text) && tree.Root().is_object()) return ToJson(tree.Root());
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = j.is_discarded() ? "does not parse" : "is not a JSON object";
        return std::nullopt;
    }
    return j;
}
}  // namespace

std::string Settings::UserFilePath() {
    std::string base;
    // A variable set to an empty text counts as unset, here and for HOME.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::string(h) + "/.config";
    else
        return "";
    return base + "/quillaby/settings.json";
}

void Settings::Load() {
    auto& s = S();
    s.values = nlohmann::json::object();
    // Set before the reads, so a missing or damaged file is not tried again at each lookup.
    s.loaded = true;
    std::string why;
    std::string shipped = engine::Resources::DataPath("Config/settings.json");
    // moved, not copied: a copy of a deeply nested value recurses once per level
    if (auto j = ReadObject(shipped, why)) s.values = std::move(*j);
    else engine::Log::Error("settings: " + shipped + " " + (why.empty() ? "is missing" : why));
    std::string user = UserFilePath();
    if (user.empty()) return;
    if (auto j = ReadObject(user, why)) {
        // Whole top-level values are replaced, not merged: {"a": {"x": 1, "y": 2}} under {"a":
        // {"x": 5}} gives {"a": {"x": 5}}, without y.
        for (auto& [k, v] : j->items()) s.values[k] = std::move(v);
    } else if (!why.empty()) {
        engine::Log::Error("settings: " + user + " " + why + "; ignored");
    }
}

void Settings::SetForTests(nlohmann::json values) {
    S().values = values.is_object() ? std::move(values) : nlohmann::json::object();
    // Marks the object as loaded, else the first lookup would read the files over it.
    S().loaded = true;
}

const nlohmann::json& Settings::Values() {
    if (!S().loaded) Load();
    return S().values;
}

bool Settings::Has(const std::string& key) { return Values().contains(key); }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    // A number is not turned into text: storePurchasesFail written as 1 instead of "1" gives the
    // default.
    if (it == v.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

std::vector<std::string> Settings::GetStringArray(const std::string& key) {
    std::vector<std::string> out;
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_array()) return out;
    for (auto& e : *it)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

std::vector<int> Settings::GetIntArray(const std::string& key) {
    std::vector<int> out;
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_array()) return out;
    // Elements of another type are skipped, not converted: [1, "2", 2.5, 3] gives 1 and 3.
    for (auto& e : *it)
        if (e.is_number_integer()) out.push_back(e.get<int>());
    return out;
}

std::optional<double> Settings::GetNumber(const std::string& key) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (!it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // The text has to be used up to its end: "1.5" gives 1.5, while "1.5s" and "abc" give none.
    if (text.empty() || end == text.c_str() || *end) return std::nullopt;
    return d;
}

std::map<std::string, std::string> Settings::GetStringMap(const std::string& key) {
    std::map<std::string, std::string> out;
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_object()) return out;
    for (auto& [k, e] : it->items())
        if (e.is_string()) out[k] = e.get<std::string>();
    return out;
}
