/*
 * Switches the popup between its signed-in and signed-out views and routes the two service
 * buttons, with LoginChk in the game data as the state behind every choice. PopUpSetting draws
 * from that flag, so a change to it shows only once PopUpSetting runs again, as logout does at its
 * end. The show methods are static, need no open popup, and reach the service through MenuLinks
 * callbacks that are tested before each call.
 */
#include "ui/popups/Game_Center.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UILabel.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/widgets/ButtonAniManager.h"
#include "ui/widgets/UILocalize.h"

namespace {
// Without a GameManager this answers false, so the caller takes the signed-out path.
bool SignedIn() { return GameManager::Instance && GameManager::Instance->m_GameData.LoginChk; }
void SetRow(engine::UILabel* l, int row) {
    if (l) l->SetText(UILocalize::Text(row));
}
}  // namespace

void Game_Center::PopUpSetting() {
    bool in = SignedIn();
    // Sign_in is the view for a player who is signed in, and Sign_out the one for a player who is
    // not.
    if (Sign_in) Sign_in->SetActive(in);
    if (Sign_out) Sign_out->SetActive(!in);
    if (in) {
        SetRow(SignOutlabel, 34);
        SetRow(login_title, 33);
        SetRow(login_leaderboard, 0);
        SetRow(login_achievement, 1);
    } else {
        SetRow(logout_title, 33);
        SetRow(logout_leaderboard, 0);
        SetRow(logout_achievement, 1);
    }
}

// Signed out, a tap signs in first; the sign-in's answer opens the screen it was for.
void Game_Center::ShowLeaderboard() {
    auto& links = MenuLinks::Get();
    if (SignedIn()) {
        engine::Log::Info("Going to Leaderboard");
        if (links.showLeaderboardUI) links.showLeaderboardUI();
        return;
    }
    // The request is noted before the login starts, so an answer that came back immediately would
    // still find it.
    if (auto* gm = GameManager::Instance) gm->m_LeadBoardloginchk = true;
    if (links.loginGPGS) links.loginGPGS();
}

void Game_Center::ShowAchievements() {
    auto& links = MenuLinks::Get();
    if (SignedIn()) {
        if (links.showAchievementsUI) links.showAchievementsUI();
        return;
    }
    if (auto* gm = GameManager::Instance) gm->m_Achivementloginchk = true;
    if (links.loginGPGS) links.loginGPGS();
}

void Game_Center::GoToLeaderBoard() { ShowLeaderboard(); }
void Game_Center::GotoAhievement() { ShowAchievements(); }

void Game_Center::logout() {
    if (logoutobj)
        if (auto* ani = logoutobj->GetComponent<ButtonAniManager>()) ani->Init();
    if (Sign_in) Sign_in->SetActive(false);
    if (Sign_out) Sign_out->SetActive(true);
    // The flag has to be false before PopUpSetting below, which would otherwise switch the
    // signed-in view back on.
    if (auto* gm = GameManager::Instance) gm->m_GameData.LoginChk = false;
    Keys::Login.Set(false);
    if (MenuLinks::Get().logoutGPGS) MenuLinks::Get().logoutGPGS();
    PopUpSetting();
}

void Game_Center::BackButtonClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->MoveToBottom();
}
