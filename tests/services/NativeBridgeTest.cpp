// The native bridge's answers from a given locale or setting, and the plugin's messages:
// only the resume message acts, and it runs the same resume check as the engine's resume.
#include "engine/Log.h"
#include "platform/NativePlugin.h"
#include "platform/Settings.h"
#include "services/Native_Brige.h"
#include "tests/ui/PopupTest.h"

namespace {

TEST(NativeBridge, LanguageAndCountryComeFromTheLocale) {
    struct Case {
        const char *locale, *language, *country;
    } cases[] = {
        {"ko_KR.UTF-8", "ko", "KOR"}, {"en_US", "en", "USA"},    {"ja_JP.UTF-8", "ja", "JPN"},
        {"zh_TW.UTF-8", "zh_TW", "TWN"}, {"zh_HK", "zh_TW", "HKG"}, {"zh_CN.UTF-8", "zh_CN", "CHN"},
        {"zh_SG", "zh_CN", "SGP"},    {"de_DE@euro", "de", "DEU"}, {"ar_EG.UTF-8", "ar", "EGY"},
        {"pt_BR.UTF-8", "pt", "BRA"}, {"C.UTF-8", "en", "USA"},      {"fr_XX", "fr", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        NativePlugin::SetLocaleOverride(c.locale);
        EXPECT_EQ(Native_Brige::GetLanguage(), c.language);
        EXPECT_EQ(Native_Brige::GetCountry_ISO_3166_1(), c.country);
    }
    NativePlugin::SetLocaleOverride("");
}

TEST(NativeBridge, SettingsAnswerBeforeTheLocale) {
    Settings::SetForTests({{"deviceLanguage", "ja"}, {"deviceCountry", "JPN"}, {"deviceOnline", "0"}});
    EXPECT_EQ(Native_Brige::GetLanguage(), "ja");
    EXPECT_EQ(Native_Brige::GetCountry_ISO_3166_1(), "JPN");
    EXPECT_FALSE(Native_Brige::isOnline());
    NativePlugin::SetOnlineOverride(1);
    EXPECT_TRUE(Native_Brige::isOnline());
    NativePlugin::SetOnlineOverride(-1);
    Settings::SetForTests({});
    EXPECT_TRUE(Native_Brige::isOnline());
    Settings::Load();
}

class NativeMessagesTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        bridge = engine::GameObject::FindObjectOfType<Native_Brige>();
        ASSERT_TRUE(bridge);
    }
    Native_Brige* bridge = nullptr;
};

TEST_F(NativeMessagesTest, OnlyTheResumeMessageActsAndItRunsTheResumeCheck) {
    ASSERT_EQ(gm->GetGameState(), GAMESTATE::WorldMap);
    engine::LogCapture log;
    bridge->OnMessage("GamePlaychk", "");
    bridge->OnMessage("PluginLog", "hello");
    EXPECT_TRUE(log.Contains("GamePlaychk:::::::::::::::::::::"));
    EXPECT_TRUE(log.Contains("Plugin : hello"));
    EXPECT_FALSE(gm->OnResumechk);

    gm->freemovechk = true;  // back from a rewarded video: only the cool-down restarts
    bridge->OnMessage("onResume", "");
    EXPECT_FALSE(gm->freemovechk);
    EXPECT_FALSE(gm->OnResumechk);
    bridge->OnMessage("onResume", "");  // the idle map: the pause popup is asked for
    EXPECT_TRUE(gm->OnResumechk);
}

}  // namespace
