/*
 * Folds the map's side menu out and in and carries out its buttons. Fan moves the buttons and
 * isOpen records which way they last went, so moveToOption and CloseMenu change the two together.
 * The popup entries go through OpenPopup, while the switches change their setting first and then
 * call optionchk to redraw the covers.
 */
#include "ui/screens/MenuManager.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Url.h"
#include "platform/Settings.h"
#include "ui/popups/Game_Center.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/OptionToggles.h"
#include "ui/popups/Popup_Manager.h"

namespace {
bool TouchAllowed() { return !GameManager::Instance || GameManager::Instance->m_isTouch; }
}  // namespace

// Opening puts button 0 at 140 at once, button 1 at 240 in 0.1 seconds and button 2 at 340 in 0.2;
// closing brings them back to 0. A null entry still takes up its step in the spacing.
void MenuManager::Fan(bool open) {
    for (size_t i = 0; i < m_OptionObjs.size(); ++i) {
        auto* t = m_OptionObjs[i] ? m_OptionObjs[i]->transform() : nullptr;
        if (!t) continue;
        // A slide left over from the last press would compete with the new one for the same y.
        engine::Tweens::Kill(t);
        float to = open ? kFirstY + kPitch * (float)i : 0.f;
        float seconds = kStepSeconds * (float)i;
        if (seconds <= 0) {
            t->localPosition.y = to;  // the first button is there at once
        } else {
            t->DOLocalMoveY(to, seconds);
        }
    }
}

void MenuManager::moveToOption() {
    optionchk();
    Fan(!isOpen);
    isOpen = !isOpen;
}

void MenuManager::CloseMenu() {
    if (!isOpen) return;
    Fan(false);
    isOpen = false;
}

// While touch is held back nothing is pushed and the menu stays as it is.
void MenuManager::OpenPopup(int index) {
    if (!TouchAllowed()) return;
    Popup_Manager::INSTANCE()->Popup_Push(index);
    CloseMenu();
}

void MenuManager::moveToShop() { OpenPopup(2); }
void MenuManager::OpenOptionPopup() { OpenPopup(1); }
void MenuManager::moveToGameCenter() { OpenPopup(10); }
void MenuManager::GoToLeaderBoard() { Game_Center::ShowLeaderboard(); }
void MenuManager::GoToAhievement() { Game_Center::ShowAchievements(); }

void MenuManager::OnStageButtonClick() {
    if (MenuLinks::Get().stageButtonClick) MenuLinks::Get().stageButtonClick();
}

void MenuManager::moregameclick() {
    std::string url = Settings::GetString("developerPageUrl");
    if (!url.empty()) engine::Url::Open(url);
}

void MenuManager::BGSoundSetting() {
    OptionToggles::ToggleMusic(OptionToggles::MusicOnClip::Intro);
    optionchk();
}

void MenuManager::EffectSoundSetting() {
    OptionToggles::ToggleEffect();
    optionchk();
}

void MenuManager::NotificationSetting() {
    OptionToggles::ToggleNotification();
    optionchk();
}

// A cover marks a switch that is off, hence the negations.
void MenuManager::optionchk() {
    bool marks[3] = {!OptionToggles::MusicOn(), !OptionToggles::EffectOn(), !OptionToggles::NotificationOn()};
    for (size_t i = 0; i < m_OptionCoverObjs.size() && i < 3; ++i)
        if (m_OptionCoverObjs[i]) m_OptionCoverObjs[i]->SetActive(marks[i]);
}
