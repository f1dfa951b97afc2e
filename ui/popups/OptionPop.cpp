/*
 * Draws the options popup and turns its taps into toggles, further popups, web pages and a support
 * mail. A switch goes through OptionToggles, which changes the state, and optionchk then redraws
 * the marks from that state. Cloud save and load first fill the shared notice popup, and the saved
 * game opens only when the notice's button is pressed. The social pages and the support mail take
 * their addresses from Settings and do nothing when the address is empty.
 */
#include "ui/popups/OptionPop.h"

#include "core/GameManager.h"

#include <cstdio>

#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UILabel.h"
#include "engine/Url.h"
#include "platform/Settings.h"
#include "services/Native_Brige.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/NoticePop.h"
#include "ui/popups/OptionToggles.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/widgets/UILocalize.h"

namespace {
void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void SetRow(engine::UILabel* l, int row) {
    if (l) l->SetText(UILocalize::Text(row));
}
void OpenSetting(const char* key) {
    std::string url = Settings::GetString(key);
    if (!url.empty()) engine::Url::Open(url);
}
}  // namespace

void OptionPop::Init() {
    if (auto* time = TimeManager::Instance()) time->optionSetting();
    optionchk();
    if (userID) userID->SetText("");
    SetRow(title, 19);
    SetRow(nitification, 20);
    SetRow(howtoplay, 21);
    SetRow(support, 22);
    SetRow(language_label, 184);
    SetRow(lb_InputField, 181);
    SetRow(TermsofServiceLabel, kTermsRow);
    SetRow(PrivacyPolicyLabel, kPrivacyRow);
    SetRow(lb_fbLink, kSocialRow);
    Show(Cp_Obj, false);    // the coupon field leads nowhere yet
    // the makers' access-code field, only in the debug mode
    Show(CheatObj, GameManager::Instance && GameManager::Instance->isCheatMode);
}

// The reminder has a mark for each state, so exactly one of its two is on; music and effects have
// only an off mark.
void OptionPop::optionchk() {
    Show(bgsound_off, !OptionToggles::MusicOn());
    Show(effect_off, !OptionToggles::EffectOn());
    bool on = OptionToggles::NotificationOn();
    Show(notification_off, !on);
    Show(chkeckon, on);
}

void OptionPop::BGSoundSetting() {
    OptionToggles::ToggleMusic(OptionToggles::MusicOnClip::Intro);
    optionchk();
}

void OptionPop::EffectSoundSetting() {
    OptionToggles::ToggleEffect();
    optionchk();
}

void OptionPop::NotificationSetting() {
    OptionToggles::ToggleNotification();
    optionchk();
}

void OptionPop::LanguageClick() { Popup_Manager::INSTANCE()->Popup_Push(32); }
void OptionPop::displayhowtoplay() { Popup_Manager::INSTANCE()->Popup_Push(5); }

std::string OptionPop::MyEscapeURL(const std::string& text) {
    std::string out;
    // The bytes are read as unsigned so that UTF-8 bytes from 0x80 up print as two hex digits. A
    // signed char would be widened to a negative int and print as eight, which does not fit the
    // buffer.
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '*' || c == '(' || c == ')' || c == '!' || c == '\'';
        if (plain) {
            out += (char)c;
        } else if (c == ' ') {
            out += '+';
        } else {
            // Room for the percent sign, two digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", c);
            out += hex;
        }
    }
    // A plus in the text has already become "%2b", so a "+" found here stands for a blank: "a+b c"
    // goes through "a%2bb+c" to "a%2bb%20c".
    std::string swapped;
    for (char c : out) {
        if (c == '+') swapped += "%20";
        else swapped += c;
    }
    return swapped;
}

std::string OptionPop::SupportMailUrl(const std::string& address) {
    // Only the subject and body are encoded; the address goes in as it is. The body is a rule of
    // 37 dashes and a line break, which becomes "%0a".
    return "mailto:" + address + "?subject=" + MyEscapeURL("★Tarvello★ Support Mail") +
           "&body=" + MyEscapeURL(std::string(37, '-') + "\n");
}

void OptionPop::Support() {
    std::string address = Settings::GetString("supportMailAddress");
    if (address.empty()) return;
    engine::Url::Open(SupportMailUrl(address));
}

namespace {
void CloudNotice(int row, bool save) {
    auto* pm = Popup_Manager::INSTANCE();
    // The list is indexed by popup number, so it must hold at least 34 entries before slot 33 can
    // be read. The notice gets its text and action before the push that shows it.
    if (pm->popup_list.size() > 33 && pm->popup_list[33]) {
        if (auto* notice = pm->popup_list[33]->GetComponent<NoticePop>())
            notice->notice_setting(UILocalize::Text(row), [save] {
                if (MenuLinks::Get().openSavedGame) MenuLinks::Get().openSavedGame(save);
            }, "");
    }
    pm->Popup_Push(33);
}
}  // namespace

void OptionPop::Save() { CloudNotice(191, true); }
void OptionPop::Load() { CloudNotice(194, false); }

void OptionPop::TermsofService() { Popup_Manager::INSTANCE()->Popup_Push(39); }

void OptionPop::PrivacyPolicy() {
    if (MenuLinks::Get().logEventGDPR) MenuLinks::Get().logEventGDPR(Native_Brige::GetCountry_ISO_3166_1());
    Popup_Manager::INSTANCE()->Popup_Push(40);
}

void OptionPop::OpenFBSite() { OpenSetting("socialPage1Url"); }
void OptionPop::OpenTWSite() { OpenSetting("socialPage2Url"); }

void OptionPop::CpApply() {
    engine::Log::Info("okcp : " + (lb_InputField ? lb_InputField->text() : std::string()));
}

void OptionPop::OpenUrl(const std::string& url) {
    engine::Log::Info("Received data privacy URL: " + url);
    // an address from outside the game is opened only when it is a secure web page
    if (url.rfind("https://", 0) != 0) {
        engine::Log::Warning("Failed to get data privacy url: not an https address");
        return;
    }
    urlOpened = true;
    engine::Url::Open(url);
}

void OptionPop::OnFailure(const std::string& reason) {
    engine::Log::Warning("Failed to get data privacy url: " + reason);
}

// Going into the pause leaves the flag alone, so it stays set while the opened page is in front;
// the return clears it.
void OptionPop::OnApplicationPause(bool paused) {
    if (!paused) urlOpened = false;
}

// This close takes the world map path: if the state is ThreeMatch when the clip ends,
// Popup_pop_WorldMap also calls the endGame hook.
void OptionPop::BackButtonClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->MoveToBottom();
}
