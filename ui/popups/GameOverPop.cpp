/*
 * Fills the lost-stage popup, reports the end of the game, and leaves by exit or replay. Init sets
 * the texts, calls the reporting hooks and starts a coroutine that runs the ad pacing 0.4 s later.
 * Each hook is optional and tested before its call.
 */
#include "ui/popups/GameOverPop.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/Popup_Manager.h"

using namespace engine;

namespace {
std::string Text(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
}  // namespace

void GameOverPop::Init() {
    int pos = 0;
    if (nowplaystage) {
        pos = nowplaystage();
    } else if (auto* pm = Popup_Manager::instance; pm && pm->hooks.stageIndex) {
        // The hook counts stages from 1 and the position from 0, so one is taken off here and
        // added back in the title: stage 12 gives 11 and shows 12.
        pos = pm->hooks.stageIndex() - 1;
    }
    if (title) title->SetText(Text(39) + " " + std::to_string(pos + 1));
    if (infotxt) infotxt->SetText(Text(40));
    if (replay) replay->SetText(Text(204));
    if (gotocarport) gotocarport->SetActive(false);
    if (TruckShop) TruckShop->SetActive(false);
    if (gameEndAnalytics) gameEndAnalytics();
    if (playTimeCheck) playTimeCheck();
    playbuttondisplay();
}

void GameOverPop::playbuttondisplay() { StartCoroutine(Co_ButtonDisplay()); }

Routine GameOverPop::Co_ButtonDisplay() {
    co_await WaitForSeconds{0.4f};
    if (adddisplaysetting) adddisplaysetting();
}

void GameOverPop::GameoverExit() {
    auto* gm = GameManager::Instance;
    // A quit is noted only when no new stage clear is flagged.
    if (gm && !gm->newstageclear) gm->playquitchk = true;
    if (addisplaychk && addisplaychk() && adddisplaysetting) adddisplaysetting();
    if (auto* closer = GetComponent<Parent_Pop>()) closer->MoveToBottom();
}

void GameOverPop::replayclick() {
    auto* gm = GameManager::Instance;
    if (gm && !gm->m_GameData.AdsFreeChk && showInterstitial) showInterstitial();
    // Set before ComeBackGame, so whatever the close runs already finds the replay asked for.
    if (gm) gm->m_replaychk = true;
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
    if (auto* s = SoundManager::Instance()) s->PlayEffect("play_click");
}
