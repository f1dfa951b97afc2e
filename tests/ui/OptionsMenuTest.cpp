// The map's side menu, the options and the pause popup: the three switches they share, the
// fan-out, the language choice, the support mail, the game service, the terms and privacy pages.
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/Url.h"
#include "platform/LocalNotifications.h"
#include "platform/NativePlugin.h"
#include "platform/Settings.h"
#include "tests/ui/PopupTest.h"
#include "ui/popups/GameinfoPop.h"
#include "ui/popups/Game_Center.h"
#include "ui/popups/LanguagePop.h"
#include "ui/popups/LegalPage.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/OptionPop.h"
#include "ui/popups/PausePop.h"
#include "ui/screens/MenuManager.h"
#include "ui/widgets/UILocalize.h"

using engine::GameObject;

namespace {

class OptionsMenuTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        menu = GameObject::FindObjectOfType<MenuManager>(true);
        sound = SoundManager::Instance();
        ASSERT_TRUE(menu && sound);
    }
    GameObject* In(int slot, const std::string& path) {
        auto* t = pm->popup_list[slot]->transform()->Find(path);
        return t ? t->gameObject : nullptr;
    }
    std::string Text(GameObject* g) {
        auto* l = g ? g->GetComponent<engine::UILabel>() : nullptr;
        return l ? l->text() : "<none>";
    }
    void Open(int slot) {
        pm->Popup_Push(slot);
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(slot); }, 100));
        Step(40);  // the opening animation is over
    }
    void OpenMenu() {
        if (!menu->isOpen) Tap(menu->transform()->Find("MenuButton")->gameObject);
        Step(60);
    }
    template <class T>
    T* Pop(int slot) {
        return pm->popup_list[slot]->GetComponent<T>();
    }
    // the player's music and effect switches as stored and as the game holds them
    void SetSwitches(bool music, bool effect, int reminders) {
        if (music) {
            sound->isBGM = true;
            sound->PlayBGM("play_bgm1", true, false);
        } else {
            sound->isBGM = true;
            sound->PlayBGM("play_bgm1", true, false);  // something played before it was switched off
            sound->StopBGM(false);
            sound->isBGM = false;
        }
        sound->isEffect = effect;
        Keys::isBGM.Set(music);
        Keys::isEffect.Set(effect);
        Keys::notification.Set(reminders);
        gm->m_GameData.Bg_Snd = music;
        gm->m_GameData.Effect_Snd = effect;
        gm->m_GameData.Notification = reminders;
        TimeManager::Instance()->notification = reminders;
    }

    MenuManager* menu = nullptr;
    SoundManager* sound = nullptr;
};

enum class Member { Menu, Options, Pause };
enum class Switch { Music, Effect, Reminder };

// Every place a switch is shown, from either state: the stored option, the sound manager's
// flag, the player data, the member's own mark, the music started and the click heard.
TEST_F(OptionsMenuTest, TheSwitchesActTheSameInTheSideMenuTheOptionsAndThePausePopup) {
    struct Case {
        Member member;
        Switch sw;
        bool wasOn;
    };
    std::vector<Case> cases;
    for (Member m : {Member::Menu, Member::Options, Member::Pause})
        for (Switch s : {Switch::Music, Switch::Effect, Switch::Reminder})
            for (bool on : {true, false})
                if (!(m == Member::Pause && s == Switch::Reminder)) cases.push_back({m, s, on});
    int reminderRuns = 0, storedAtRun = -1;
    gm->hooks.initNotifications = [&] {
        ++reminderRuns;
        storedAtRun = Keys::notification.Get();
    };

    for (const Case& c : cases) {
        SCOPED_TRACE("member " + std::to_string((int)c.member) + " switch " + std::to_string((int)c.sw) +
                     (c.wasOn ? " on" : " off"));
        pm->Init();
        menu->CloseMenu();
        Step(60);
        bool music = c.sw != Switch::Music || c.wasOn;
        bool effect = c.sw != Switch::Effect || c.wasOn;
        int reminders = c.sw != Switch::Reminder || c.wasOn ? 1 : 0;
        SetSwitches(music, effect, reminders);

        GameObject* target = nullptr;
        GameObject* mark = nullptr;  // shown while the switch is off
        int index = (int)c.sw;
        if (c.member == Member::Menu) {
            OpenMenu();
            target = menu->m_OptionObjs[index];
            mark = menu->m_OptionCoverObjs[index];
        } else if (c.member == Member::Options) {
            Open(1);
            auto* pop = Pop<OptionPop>(1);
            const char* names[] = {"BGSound", "EffectSound", "chkbox"};
            target = In(1, names[index]);
            mark = index == 0 ? pop->bgsound_off : index == 1 ? pop->effect_off : pop->notification_off;
        } else {
            Open(17);
            auto* pop = Pop<PausePop>(17);
            target = In(17, index == 0 ? "bgsound" : "effect");
            mark = index == 0 ? pop->bgsound_off : pop->effect_off;
        }
        ASSERT_TRUE(target && mark);
        EXPECT_EQ(mark->activeSelf(), !c.wasOn);

        int clicks = audio->playCount("button_click");
        int runsBefore = reminderRuns;
        Tap(target);
        Step(60);  // a music switch cross-fades in half a second
        bool now = !c.wasOn;
        EXPECT_EQ(mark->activeSelf(), !now);
        switch (c.sw) {
            case Switch::Music:
                EXPECT_EQ(Keys::isBGM.Get(), now);
                EXPECT_EQ(sound->isBGM, now);
                EXPECT_EQ(gm->m_GameData.Bg_Snd, now);
                EXPECT_EQ(sound->isBGMPlaying, now);
                if (now) {
                    ASSERT_TRUE(sound->curBGM);
                    if (c.member == Member::Pause) {
                        EXPECT_TRUE(sound->curBGM->Clip == "play_bgm1" || sound->curBGM->Clip == "play_bgm2");
                    } else {
                        EXPECT_EQ(sound->curBGM->Clip, "intro_bgm");
                    }
                }
                EXPECT_EQ(audio->playCount("button_click"), clicks + 1);
                break;
            case Switch::Effect:
                EXPECT_EQ(Keys::isEffect.Get(), now);
                EXPECT_EQ(sound->isEffect, now);
                EXPECT_EQ(gm->m_GameData.Effect_Snd, now);
                EXPECT_EQ(audio->playCount("button_click"), clicks + (now ? 1 : 0));
                break;
            case Switch::Reminder:
                EXPECT_EQ(Keys::notification.Get(), now ? 1 : 0);
                EXPECT_EQ(gm->m_GameData.Notification, now ? 1 : 0);
                EXPECT_EQ(TimeManager::Instance()->notification, now ? 1 : 0);
                // the reminders are rescheduled or cancelled at once, with the new option stored
                EXPECT_EQ(reminderRuns, runsBefore + 1);
                EXPECT_EQ(storedAtRun, now ? 1 : 0);
                if (c.member == Member::Options) EXPECT_EQ(Pop<OptionPop>(1)->chkeckon->activeSelf(), now);
                EXPECT_EQ(audio->playCount("button_click"), clicks + 1);
                break;
        }
    }
}

// Switched off in the side menu, the reminders read off in the options and on the next fan-out:
// both read the stored option. A stored value that is neither 0 nor 1 is left alone.
TEST_F(OptionsMenuTest, TheRemindersSwitchHasOneSourceOfTruth) {
    SetSwitches(true, true, 1);
    OpenMenu();
    Tap(menu->m_OptionObjs[2]);
    EXPECT_EQ(Keys::notification.Get(), 0);
    Tap(menu->transform()->Find("MenuButton")->gameObject);  // folds
    Step(60);
    OpenMenu();
    EXPECT_TRUE(menu->m_OptionCoverObjs[2]->activeSelf());
    Open(1);
    EXPECT_FALSE(Pop<OptionPop>(1)->chkeckon->activeSelf());
    EXPECT_TRUE(Pop<OptionPop>(1)->notification_off->activeSelf());

    Keys::notification.Set(7);
    int runs = 0;
    gm->hooks.initNotifications = [&] { ++runs; };
    Tap(In(1, "chkbox"));
    EXPECT_EQ(Keys::notification.Get(), 7);
    EXPECT_EQ(runs, 0);
}

// The switch reaches the reminders themselves: off in the side menu cancels both, on in the
// options schedules both again.
TEST_F(OptionsMenuTest, TheRemindersSwitchCancelsAndReschedulesTheReminders) {
    auto& service = LocalNotifications::Service();
    SetSwitches(true, true, 1);
    gm->hooks.initNotifications();  // as the start-up left them
    ASSERT_EQ(service.Scheduled().size(), 2u);
    OpenMenu();
    Tap(menu->m_OptionObjs[2]);
    EXPECT_TRUE(service.Scheduled().empty());
    Open(1);
    Tap(In(1, "chkbox"));
    EXPECT_EQ(Keys::notification.Get(), 1);
    EXPECT_EQ(service.Scheduled().size(), 2u);
}

// Nine buttons fan out to 140, 240, ... 940, the first at once and each next one 0.1 s later;
// folding takes them back to 0; the menu shown again is folded.
TEST_F(OptionsMenuTest, TheSideMenuFansOutAndFoldsBack) {
    auto y = [&](size_t i) { return menu->m_OptionObjs[i]->transform()->localPosition.y; };
    const size_t n = menu->m_OptionObjs.size();
    ASSERT_EQ(n, 9u);
    menu->moveToOption();
    EXPECT_TRUE(menu->isOpen);
    EXPECT_FLOAT_EQ(y(0), 140);  // at once
    Step(6);                     // 0.1 s
    EXPECT_NEAR(y(1), 240, 0.01);
    EXPECT_LT(y(2), 340 - 1);
    Step(42);  // 0.8 s in all
    for (size_t i = 0; i < n; ++i) EXPECT_NEAR(y(i), 140 + 100 * (float)i, 0.01) << i;

    menu->moveToOption();
    EXPECT_FALSE(menu->isOpen);
    EXPECT_FLOAT_EQ(y(0), 0);
    Step(48);
    for (size_t i = 0; i < n; ++i) EXPECT_NEAR(y(i), 0, 0.01) << i;

    menu->CloseMenu();  // closed already: nothing moves
    EXPECT_FALSE(menu->isOpen);
    menu->moveToOption();
    Step(48);
    menu->gameObject->SetActive(false);
    menu->gameObject->SetActive(true);
    EXPECT_FALSE(menu->isOpen);
    Step(48);
    EXPECT_NEAR(y(8), 0, 0.01);
}

// The menu's popup buttons act only while input is allowed, and fold the menu.
TEST_F(OptionsMenuTest, TheMenuButtonsOpenTheirPopupsOnlyWhileInputIsAllowed) {
    menu->moveToOption();
    gm->m_isTouch = false;
    menu->OpenOptionPopup();
    EXPECT_TRUE(menu->isOpen);
    EXPECT_FALSE(pm->IsOpen());
    gm->m_isTouch = true;
    Step(48);
    Tap(menu->m_OptionObjs[3]);  // options
    EXPECT_FALSE(menu->isOpen);
    EXPECT_EQ(pm->Top(), 1);
    EXPECT_TRUE(StepUntil([&] { return pm->IsShowing(1); }, 30));
}

TEST_F(OptionsMenuTest, TheSupportMailIsEncodedByteForByte) {
    EXPECT_EQ(OptionPop::SupportMailUrl("help+quillaby@example.org"),
              "mailto:help+quillaby@example.org?subject=%e2%98%85Tarvello%e2%98%85%20Support%20Mail"
              "&body=-------------------------------------%0a");
    // the escape itself: blanks never stay "+", a "+" of the text is encoded first
    EXPECT_EQ(OptionPop::MyEscapeURL("a+b c"), "a%2bb%20c");
    EXPECT_EQ(OptionPop::MyEscapeURL("A-z_0.9*()!'"), "A-z_0.9*()!'");

    Open(1);
    engine::Url::Reset();
    Tap(In(1, "Support"));
    ASSERT_EQ(engine::Url::Opened().size(), 1u);
    EXPECT_EQ(engine::Url::Opened()[0], OptionPop::SupportMailUrl(Settings::GetString("supportMailAddress")));
}

// The configured pages open through the system's opener; an address from outside only when
// it is a secure web page.
TEST_F(OptionsMenuTest, ConfiguredLinksOpenAndOnlySecureOutsideAddressesAre) {
    Open(1);
    engine::Url::Reset();
    Tap(In(1, "Social1"));
    Tap(In(1, "Social2"));
    menu->moregameclick();
    ASSERT_EQ(engine::Url::Opened().size(), 3u);
    EXPECT_EQ(engine::Url::Opened()[0], Settings::GetString("socialPage1Url"));
    EXPECT_EQ(engine::Url::Opened()[1], Settings::GetString("socialPage2Url"));
    EXPECT_EQ(engine::Url::Opened()[2], Settings::GetString("developerPageUrl"));

    auto* pop = Pop<OptionPop>(1);
    engine::Url::Reset();
    for (const char* bad : {"http://example.org/privacy", "javascript:alert(1)", "file:///etc/passwd", ""})
        pop->OpenUrl(bad);
    EXPECT_TRUE(engine::Url::Opened().empty());
    EXPECT_FALSE(pop->urlOpened);
    pop->OpenUrl("https://example.org/privacy");
    ASSERT_EQ(engine::Url::Opened().size(), 1u);
    EXPECT_TRUE(pop->urlOpened);
    pop->OnApplicationPause(true);
    pop->OnApplicationPause(false);
    EXPECT_FALSE(pop->urlOpened);
}

// Each language button stores its language (German is index 8), marks it, and relabels the
// screens at once: the options under the language popup, the map, labels not shown now.
TEST_F(OptionsMenuTest, ChoosingALanguageStoresItAndRelabelsEveryScreen) {
    int mapRelabels = 0;
    MenuLinks::Get().localizeUILabels = [&] { ++mapRelabels; };
    Open(1);
    Open(32);
    auto* tables = TableDataManager::Instance();
    auto* pop = Pop<LanguagePop>(32);
    struct Case {
        const char* button;
        int index;
        const char* optionsTitle;  // row 19
    };
    const Case cases[] = {{"Deutsch", 8, "Einstellungen"}, {"日本語", 2, "設定"}, {"한국어", 0, "설정"},
                          {"繁體中文", 3, nullptr},        {"简体中文", 4, nullptr}, {"Français", 10, nullptr},
                          {"English", 1, "Settings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        int before = mapRelabels;
        Tap(In(32, c.button));
        EXPECT_EQ(Keys::CurrenLanguage.Get(), c.index);
        EXPECT_EQ((int)tables->currentLanguage, c.index);
        EXPECT_EQ(pop->nowLanguageindex, c.index);
        for (int i = 0; i < 11; ++i)
            if (pop->languagelist[i]) EXPECT_EQ(pop->languagelist[i]->activeSelf(), i == c.index) << i;
        EXPECT_EQ(mapRelabels, before + 1);
        EXPECT_EQ(Text(In(32, "Title")), tables->GetLocalizeText(184));
        // the options behind it, at once
        EXPECT_EQ(Text(In(1, "Title")), tables->GetLocalizeText(19));
        if (c.optionsTitle) EXPECT_EQ(Text(In(1, "Title")), c.optionsTitle);
        // a label on a popup that is not up: the pause popup's resume button
        EXPECT_EQ(Text(In(17, "Resume/Label")), tables->GetLocalizeText(55));
        // and the language's font, on labels shown and not shown
        if (auto font = TableDataManager::FontFor(tables->currentLanguage)) {
            for (auto* g : {In(32, "Title"), In(17, "Resume/Label")})
                EXPECT_EQ(g->GetComponent<engine::UILabel>()->font(), font->asset);
        }
    }

    // a language without a button shows no mark
    tables->currentLanguage = TableDataManager::Language::HI;
    pop->Init();
    for (auto* mark : pop->languagelist)
        if (mark) EXPECT_FALSE(mark->activeSelf());
}

// How to play: page 1 of 6 first, "next" walks the pages and closes on the last.
TEST_F(OptionsMenuTest, HowToPlayWalksItsPagesAndClosesOnTheLast) {
    Open(1);
    Tap(In(1, "HowToPlay"));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(5); }, 30));
    Step(40);
    auto* pop = Pop<GameinfoPop>(5);
    const int pages = (int)pop->infopage.size();
    ASSERT_EQ(pages, 6);
    auto* tables = TableDataManager::Instance();
    for (int p = 0; p < pages; ++p) {
        EXPECT_EQ(pop->nowpage, p);
        EXPECT_EQ(Text(pop->nowpagelabel->gameObject), std::to_string(p + 1) + "/6");
        for (int i = 0; i < pages; ++i) EXPECT_EQ(pop->infopage[i]->activeSelf(), i == p);
        EXPECT_EQ(Text(pop->infopage[p]->transform()->Find("Text")->gameObject), tables->GetLocalizeText(25 + p));
        Tap(In(5, "Next"));
    }
    EXPECT_TRUE(StepUntil([&] { return !pm->IsShowing(5); }, 120));
    EXPECT_EQ(pm->Top(), 1);  // back to the options
}

// Signed out the service's popup shows its signed-out panel and its buttons sign in first;
// signed in they open the service's screens; signing out is stored.
TEST_F(OptionsMenuTest, TheGameServicePopupSignsInFirstAndSignsOut) {
    int logins = 0, boards = 0, achievements = 0, logouts = 0;
    auto& l = MenuLinks::Get();
    l.loginGPGS = [&] { ++logins; };
    l.showLeaderboardUI = [&] { ++boards; };
    l.showAchievementsUI = [&] { ++achievements; };
    l.logoutGPGS = [&] { ++logouts; };
    gm->m_GameData.LoginChk = false;
    Open(10);
    auto* pop = Pop<Game_Center>(10);
    EXPECT_TRUE(pop->Sign_out->activeSelf());
    EXPECT_FALSE(pop->Sign_in->activeSelf());
    Tap(In(10, "Sign_out/leaderboard"));
    Tap(In(10, "Sign_out/achievement"));
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(gm->m_LeadBoardloginchk);
    EXPECT_TRUE(gm->m_Achivementloginchk);
    EXPECT_EQ(boards + achievements, 0);

    gm->m_GameData.LoginChk = true;
    Keys::Login.Set(true);
    pop->PopUpSetting();
    EXPECT_TRUE(pop->Sign_in->activeSelf());
    Tap(In(10, "Sign_in/leaderboard"));
    Tap(In(10, "Sign_in/achievement"));
    menu->GoToLeaderBoard();
    EXPECT_EQ(boards, 2);
    EXPECT_EQ(achievements, 1);
    Tap(In(10, "Sign_in/logout"));
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(gm->m_GameData.LoginChk);
    EXPECT_FALSE(Keys::Login.Get());
    EXPECT_TRUE(pop->Sign_out->activeSelf());
}

// The terms and privacy pages show our texts in the current language; every language has both.
TEST_F(OptionsMenuTest, TheTermsAndPrivacyPagesShowTheirTextsInEveryLanguage) {
    for (int i = 0; i < TableDataManager::kLanguageCount; ++i) {
        std::string code = TableDataManager::LanguageCode((TableDataManager::Language)i);
        for (auto kind : {LegalPage::Kind::Terms, LegalPage::Kind::Privacy}) {
            std::string text = LegalPage::PageText(kind, code);
            EXPECT_GT(text.size(), 200u) << code;
            if (code != "en") EXPECT_NE(text, LegalPage::PageText(kind, "en")) << code;
        }
    }
    EXPECT_EQ(LegalPage::PageText(LegalPage::Kind::Terms, "xx"), LegalPage::PageText(LegalPage::Kind::Terms, "en"));

    TableDataManager::Instance()->LocalTextSetting("de");
    Open(1);
    Tap(In(1, "TermsofService"));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(39); }, 30));
    Step(40);
    EXPECT_EQ(Text(In(39, "ScrollView/body")), LegalPage::PageText(LegalPage::Kind::Terms, "de"));
    EXPECT_EQ(Text(In(39, "Title")), "Nutzungsbedingungen");
    BackKey();
    ASSERT_TRUE(StepUntil([&] { return !pm->IsShowing(39); }, 120));
    EXPECT_EQ(pm->Top(), 1);

    std::string country;
    MenuLinks::Get().logEventGDPR = [&](const std::string& c) { country = c; };
    Tap(In(1, "PrivacyPolicy"));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(40); }, 30));
    EXPECT_FALSE(country.empty());
    EXPECT_EQ(Text(In(40, "ScrollView/body")), LegalPage::PageText(LegalPage::Kind::Privacy, "de"));
}

// Cloud save and load ask first through the notice, whose OK starts the service's transfer.
TEST_F(OptionsMenuTest, CloudSaveAndLoadAskFirst) {
    std::vector<bool> transfers;
    MenuLinks::Get().openSavedGame = [&](bool save) { transfers.push_back(save); };
    Open(1);
    Tap(In(1, "CloudLoad"));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(33); }, 30));
    Step(40);
    EXPECT_EQ(Text(In(33, "notice_txt")), TableDataManager::Instance()->GetLocalizeText(194));
    EXPECT_TRUE(transfers.empty());
    Tap(In(33, "OKButton"));
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_FALSE(transfers[0]);
}

// The language chosen in the game wins over the device's at the next start; the device's
// language only decides a first launch.
TEST_F(GameTest, TheChosenLanguageWinsOverTheDevicesAtTheNextStart) {
    NativePlugin::SetLocaleOverride("ja_JP.UTF-8");
    struct Case {
        bool firstLaunch;
        int stored;
        TableDataManager::Language expected;
    };
    for (Case c : {Case{false, 8, TableDataManager::Language::DE}, Case{true, 8, TableDataManager::Language::JA}}) {
        engine::App::ResetEngine();
        GameScenes::RegisterAll();
        prefs->DeleteAll();
        Keys::GamePalyFirst.Set(c.firstLaunch);
        Keys::CurrenLanguage.Set(c.stored);
        LoadGame();
        ASSERT_TRUE(StepUntil([] { return GameManager::Instance && GameManager::Instance->startupStep() > 3; }, 50));
        EXPECT_EQ(TableDataManager::Instance()->currentLanguage, c.expected) << c.firstLaunch;
    }
    NativePlugin::SetLocaleOverride("");
}

}  // namespace
