#pragma once
#include <string>

#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// Popup 1: the options. The music, effect and reminder switches, the language, how to play,
// the support mail, the cloud save and load, the terms and privacy pages, two social pages.
class OptionPop : public BackClickPop {
public:
    engine::UILabel *userID = nullptr, *title = nullptr, *nitification = nullptr, *howtoplay = nullptr,
                    *support = nullptr, *notification = nullptr, *PrivacyPolicyLabel = nullptr,
                    *TermsofServiceLabel = nullptr, *lb_InputField = nullptr, *language_label = nullptr,
                    *lb_fbLink = nullptr;
    engine::GameObject *chkbox = nullptr, *chkeckon = nullptr, *effect_off = nullptr, *bgsound_off = nullptr,
                       *notification_off = nullptr;
    engine::GameObject *Cp_Obj = nullptr, *CheatObj = nullptr;
    bool urlOpened = false;

    void Init() override;
    void BGSoundSetting();
    void EffectSoundSetting();
    void NotificationSetting();
    void LanguageClick();
    void displayhowtoplay();
    void Support();
    void Save();
    void Load();
    void TermsofService();
    void PrivacyPolicy();
    void OpenFBSite();
    void OpenTWSite();
    void CpApply();
    // the data-privacy address handed back by the ad network's consent step
    void OpenUrl(const std::string& url);
    void OnFailure(const std::string& reason);
    void FacebookLogin() {}
    void OpenDataPrivacyUrl() {}
    void OnApplicationPause(bool paused) override;  // coming back clears urlOpened
    void BackButtonClick() override;
    void optionchk();

    // URL encoding of the UTF-8 text (a blank becomes "+"), then every "+" made "%20"
    static std::string MyEscapeURL(const std::string& text);
    // the support mail's address: "mailto:" + address + "?subject=" ... "&body=" ...
    static std::string SupportMailUrl(const std::string& address);

    static constexpr int kCloudSaveRow = 1700, kCloudLoadRow = 1701, kTermsRow = 1702, kPrivacyRow = 1703,
                         kSocialRow = 1704;
};
