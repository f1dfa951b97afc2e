// The settings: the shipped file, or the player's override over a shipped file of our own (the
// first byte picks which), loaded as at start, then read through every kind of getter.
#include "fuzz/FuzzSupport.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    fuzz::UseScratchData("data");
    ::setenv("XDG_CONFIG_HOME", (fuzz::Scratch() / "config").c_str(), 1);
    if (size == 0) return 0;
    const fs::path shipped = fuzz::Scratch() / "data/Config/settings.json";
    const fs::path user = fuzz::Scratch() / "config/quillaby/settings.json";
    static const char kShipped[] = "{\"adsFill\":\"always\",\"deviceDpi\":96,\"gameServiceDelay\":\"0.5\"}";
    if (data[0] & 1) {
        fuzz::Write(shipped, reinterpret_cast<const uint8_t*>(kShipped), sizeof kShipped - 1);
        fuzz::Write(user, data + 1, size - 1);
    } else {
        std::error_code ec;
        fs::remove(user, ec);
        fuzz::Write(shipped, data + 1, size - 1);
    }
    Settings::Load();
    // the keys the file names, as far as it parses, and a few of the shipped ones
    std::vector<std::string> keys = {"adsFill", "deviceDpi", "gameServiceDelay", "deviceLanguage"};
    auto j = nlohmann::json::parse(fuzz::Text(data + 1, size - 1), nullptr, false);
    if (j.is_object())
        for (auto& [key, value] : j.items()) keys.push_back(key);
    for (const std::string& key : keys) {
        (void)Settings::Has(key);
        (void)Settings::GetString(key, "x");
        (void)Settings::GetNumber(key);
        (void)Settings::GetIntArray(key);
        (void)Settings::GetStringArray(key);
        (void)Settings::GetStringMap(key);
    }
    return 0;
}
