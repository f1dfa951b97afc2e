#pragma once
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class UISprite;
}  // namespace engine

// The world map's fold-out side menu: its buttons fan upward from the menu button and fold
// back. The shop, the options, the game service, the leaderboards, the achievements, more
// games, and the music, effect and reminder switches (their "off" covers 0, 1, 2).
class MenuManager : public engine::Behaviour {
public:
    engine::UISprite* gamecenter_btn = nullptr;
    std::vector<engine::GameObject*> m_OptionObjs;       // fanned out upward, in this order
    std::vector<engine::GameObject*> m_OptionCoverObjs;  // 0 music, 1 effects, 2 reminders
    bool isOpen = false;

    static constexpr float kFirstY = 140, kPitch = 100, kStepSeconds = 0.1f;

    void moveToOption();  // the menu button
    void CloseMenu();
    void moveToShop();
    void OpenOptionPopup();
    void moveToGameCenter();
    void GoToLeaderBoard();
    void GoToAhievement();
    void OnStageButtonClick();
    void moregameclick();
    void BGSoundSetting();
    void EffectSoundSetting();
    void NotificationSetting();
    void optionchk();

    void OnEnable() override { CloseMenu(); }

private:
    void Fan(bool open);
    void OpenPopup(int index);
};
