#pragma once
#include <string>

// Desktop stand-in of the device's native plugin: language and country from the locale,
// online state from the environment (QUILLABY_OFFLINE=1 makes the game offline).
class NativePlugin {
public:
    static std::string Language();  // "ko", "en", ..., "zh_TW", "zh_CN"; the locale's own code otherwise
    static std::string CountryAlpha3();
    static bool IsOnline();
    // the locale text these read ("ko_KR.UTF-8"); tests set it
    static void SetLocaleOverride(const std::string& locale);
    static void SetOnlineOverride(int online);  // -1 none, 0 offline, 1 online

    static std::string LanguageFromLocale(const std::string& locale);
    static std::string CountryFromLocale(const std::string& locale);
};
