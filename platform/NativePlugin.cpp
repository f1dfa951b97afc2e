#include "platform/NativePlugin.h"

#include <cstdlib>
#include <map>

namespace {
std::string g_Locale;
bool g_HasLocale = false;
int g_Online = -1;

std::string CurrentLocale() {
    if (g_HasLocale) return g_Locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "en_US";
}
}  // namespace

void NativePlugin::SetLocaleOverride(const std::string& locale) {
    g_Locale = locale;
    g_HasLocale = !locale.empty();
}
void NativePlugin::SetOnlineOverride(int online) { g_Online = online; }

std::string NativePlugin::LanguageFromLocale(const std::string& locale) {
    std::string lang = locale.substr(0, locale.find_first_of("_.@"));
    std::string region;
    if (auto u = locale.find('_'); u != std::string::npos) region = locale.substr(u + 1, 2);
    if (lang == "zh") {
        // traditional characters where they are written
        if (region == "TW" || region == "HK" || region == "MO") return "zh_TW";
        return "zh_CN";
    }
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
        {"MX", "MEX"}, {"UA", "UKR"}, {"CZ", "CZE"}, {"GR", "GRC"}, {"HU", "HUN"}, {"RO", "ROU"}};
    auto u = locale.find('_');
    if (u == std::string::npos) return "USA";
    auto it = kAlpha3.find(locale.substr(u + 1, 2));
    return it == kAlpha3.end() ? locale.substr(u + 1, 2) : it->second;
}

std::string NativePlugin::Language() { return LanguageFromLocale(CurrentLocale()); }
std::string NativePlugin::CountryAlpha3() { return CountryFromLocale(CurrentLocale()); }

bool NativePlugin::IsOnline() {
    if (g_Online >= 0) return g_Online == 1;
    const char* off = std::getenv("QUILLABY_OFFLINE");
    return !(off && std::string(off) == "1");
}
