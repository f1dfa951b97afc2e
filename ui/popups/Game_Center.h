#pragma once
#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// Popup 10: the game service. Signed in it offers the leaderboards, the achievements and
// signing out; signed out the same two buttons sign in first.
class Game_Center : public BackClickPop {
public:
    bool label_chk = false;
    engine::GameObject *Sign_in = nullptr, *Sign_out = nullptr;
    engine::UILabel *login_title = nullptr, *login_leaderboard = nullptr, *login_achievement = nullptr,
                    *SignOutlabel = nullptr;
    engine::UILabel *logout_title = nullptr, *logout_leaderboard = nullptr, *logout_achievement = nullptr;
    engine::GameObject *leaderboard = nullptr, *achievement = nullptr, *logoutobj = nullptr;

    void Init() override { PopUpSetting(); }
    void PopUpSetting();
    void GoToLeaderBoard();
    void GotoAhievement();
    void logout();
    void BackButtonClick() override;

    // the side menu's buttons do the same
    static void ShowLeaderboard();
    static void ShowAchievements();
};
