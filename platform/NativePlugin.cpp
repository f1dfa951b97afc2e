/*
 * Answers what language, country and network state the device has. Language and CountryAlpha3 take
 * a setting if there is one, else cut the answer out of a locale text found by CurrentLocale.
 * IsOnline works through its own sources in turn. Overrides live in variables of this file, come
 * before the other sources, and last until they are reset.
 */
#include "platform/NativePlugin.h"

#include <cstdlib>
#include <map>

#include "platform/Settings.h"

namespace {
std::string g_Locale;
bool g_HasLocale = false;
int g_Online = -1;

// The first variable that is set and not empty decides, in the order POSIX gives them; an empty
// one counts as unset. With none of them the result is "en_US".
std::string CurrentLocale() {
    if (g_HasLocale) return g_Locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "en_US";
}
}  // namespace

// An empty text removes the override, so an empty locale cannot itself be forced.
void NativePlugin::SetLocaleOverride(const std::string& locale) {
    g_Locale = locale;
    g_HasLocale = !locale.empty();
}
void NativePlugin::SetOnlineOverride(int online) { g_Online = online; }

// Cuts at the first underscore, dot or at sign: "pt_BR.UTF-8" gives "pt" and "de@euro" gives "de".
// Only Chinese looks at the region: "zh_HK" gives "zh_TW", while a plain "zh" gives "zh_CN".
std::string NativePlugin::LanguageFromLocale(const std::string& locale) {
    std::string lang = locale.substr(0, locale.find_first_of("_.@"));
    std::string region;
    if (auto u = locale.find('_'); u != std::string::npos) region = locale.substr(u + 1, 2);
    if (lang == "zh") {
        // traditional characters where they are written
        if (region == "TW" || region == "HK" || region == "MO") return "zh_TW";
        return "zh_CN";
    }
    // "C.UTF-8" has been cut to "C" by now, so the plain POSIX locales come out as English in
    // either spelling.
    if (lang == "C" || lang == "POSIX" || lang.empty()) return "en";
    return lang;
}

std::string NativePlugin::CountryFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> kAlpha3 = {
        {"KR", "KOR"}, {"US", "USA"}, {"GB", "GBR"}, {"JP", "JPN"}, {"TW", "TWN"}, {"CN", "CHN"},
        {"HK", "HKG"}, {"IN", "IND"}, {"SA", "SAU"}, {"EG", "EGY"}, {"AE", "ARE"}, {"RU", "RUS"},
        {"DE", "DEU"}, {"AT", "AUT"}, {"CH", "CHE"}, {"PL", "POL"}, {"FR", "FRA"}, {"BE", "BEL"},
        {"CA", "CAN"}, {"AU", "AUS"}, {"IE", "IRL"}, {"IT", "ITA"}, {"ES", "ESP"}, {"NL", "NLD"},
        {"PT", "PRT"}, {"SE", "SWE"}, {"DK", "DNK"}, {"FI", "FIN"}, {"NO", "NOR"}, {"BR", "BRA"},
        {"MX", "MEX"}, {"UA", "UKR"}, {"CZ", "CZE"}, {"GR", "GRC"}, {"HU", "HUN"}, {"RO", "ROU"},
        {"BG", "BGR"}, {"HR", "HRV"}, {"CY", "CYP"}, {"EE", "EST"}, {"LV", "LVA"}, {"LT", "LTU"},
        {"LU", "LUX"}, {"MT", "MLT"}, {"SK", "SVK"}, {"SI", "SVN"}, {"IS", "ISL"}, {"LI", "LIE"},
        {"MO", "MAC"}, {"SG", "SGP"}, {"TR", "TUR"}, {"IL", "ISR"}, {"ZA", "ZAF"}, {"NZ", "NZL"},
        {"MY", "MYS"}, {"TH", "THA"}, {"VN", "VNM"}, {"ID", "IDN"}, {"PH", "PHL"}, {"AR", "ARG"},
        {"CL", "CHL"}, {"CO", "COL"}, {"BY", "BLR"}, {"KZ", "KAZ"}, {"PK", "PAK"}, {"BD", "BGD"}};
    // "en_US.UTF-8", "de_DE@euro": the region is the two letters after the underscore; a
    // locale without one ("C") reads as en_US, as the language does
    auto u = locale.find('_');
    if (u == std::string::npos) return "USA";
    auto it = kAlpha3.find(locale.substr(u + 1, 2));
    // An unlisted region gives an empty text rather than a default, so callers must expect one.
    // The lookup is case-sensitive.
    return it == kAlpha3.end() ? "" : it->second;
}

// a setting answers before the locale ("deviceLanguage": "ja", "deviceCountry": "JPN");
// a locale set by a test answers before both
std::string NativePlugin::Language() {
    // The setting is returned as written, without passing through LanguageFromLocale, so it has to
    // hold a finished code such as "zh_TW".
    if (!g_HasLocale)
        if (std::string v = Settings::GetString("deviceLanguage"); !v.empty()) return v;
    return LanguageFromLocale(CurrentLocale());
}
// Language and country are settled separately: with only "deviceLanguage" set, the country still
// comes from the locale.
std::string NativePlugin::CountryAlpha3() {
    if (!g_HasLocale)
        if (std::string v = Settings::GetString("deviceCountry"); !v.empty()) return v;
    return CountryFromLocale(CurrentLocale());
}

// "deviceOnline": "0" or QUILLABY_OFFLINE=1 makes the device offline; nothing here waits on
// the network
bool NativePlugin::IsOnline() {
    // The first source to decide wins: the override, then the environment variable, then the
    // setting. QUILLABY_OFFLINE=1 therefore beats a "deviceOnline" of "1", while another value of
    // the variable leaves the answer to the setting.
    if (g_Online >= 0) return g_Online == 1;
    const char* off = std::getenv("QUILLABY_OFFLINE");
    if (off && std::string(off) == "1") return false;
    return Settings::GetString("deviceOnline", "1") != "0";
}
