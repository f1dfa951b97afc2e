#pragma once
#include <string>

// Desktop stand-in of the device's native plugin: language and country from the settings
// "deviceLanguage" / "deviceCountry", else the locale (LC_ALL, LC_MESSAGES, LANG); online
// unless "deviceOnline" is "0" or QUILLABY_OFFLINE=1. The country is ISO 3166-1 alpha-3,
// "USA" for a locale without a region ("C"), "" for a region this table does not know.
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
