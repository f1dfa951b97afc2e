#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Configured values of the build: data/Config/settings.json, with the keys of
// $XDG_CONFIG_HOME/quillaby/settings.json (else ~/.config/quillaby/settings.json) laid over it.
// Some values are secrets: nothing here ever writes a value to the log.
class Settings {
public:
    // Reads both files (again); a missing or damaged file contributes nothing.
    static void Load();
    // Tests: use exactly this object, no files.
    static void SetForTests(nlohmann::json values);

    static bool Has(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static std::vector<int> GetIntArray(const std::string& key);
    static std::vector<std::string> GetStringArray(const std::string& key);
    // a number, or a text that is one
    static std::optional<double> GetNumber(const std::string& key);
    // an object of texts ({"Continue": "a1b2c3", ...}); other values are skipped
    static std::map<std::string, std::string> GetStringMap(const std::string& key);

    // the override file's path ("" when no home is known)
    static std::string UserFilePath();

private:
    static const nlohmann::json& Values();
};
