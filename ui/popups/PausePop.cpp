/*
 * Runs the pause popup: sound switches, resume, replay and quit. Replay and quit work only in a
 * stage, and they report the stage's end through the MenuLinks callbacks, skipping those that are
 * not set. Neither changes the stage itself; the event at the end of the Parent_Pop close clip
 * does, restarting it after ComeBackGame or ending it after MoveToBottom.
 */
#include "ui/popups/PausePop.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/OptionToggles.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/widgets/UILocalize.h"

namespace {
constexpr int kTopBanner = 0, kBottomBanner = 2;

bool AdsRemoved() { return GameManager::Instance && GameManager::Instance->m_GameData.AdsFreeChk; }
bool InStage() { return GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch); }
void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void PausePop::Init() {
    if (title) title->SetText(UILocalize::Text(kTitleRow));
    if (resume) resume->SetText(UILocalize::Text(55));
    if (gameinfo) gameinfo->SetText(UILocalize::Text(204));
    if (quit) quit->SetText(UILocalize::Text(37));
    bool stage = InStage();
    Show(replayButton, stage);
    Show(quitButton, stage);
    optionchk();
}

void PausePop::optionchk() {
    // The marks follow the stored keys, which OptionToggles writes on each tap, so a redraw right
    // after a toggle shows the new state.
    bool effect = Keys::isEffect.Get();
    bool music = Keys::isBGM.Get();
    Show(effect_off, !effect);
    Show(effect_on, effect);
    Show(bgsound_off, !music);
    Show(bgsound_on, music);
}

void PausePop::OnEnable() {
    // The banner moves to the bottom slot while the popup is up, and OnDisable puts it back to the
    // top one. Players with ads removed get neither call.
    if (!AdsRemoved() && MenuLinks::Get().showBanner) MenuLinks::Get().showBanner(kBottomBanner);
}

void PausePop::OnDisable() {
    if (!AdsRemoved() && MenuLinks::Get().showBanner) MenuLinks::Get().showBanner(kTopBanner);
}

void PausePop::BGSoundSetting() {
    OptionToggles::ToggleMusic(OptionToggles::MusicOnClip::Stage);
    optionchk();
}

void PausePop::EffectSoundSetting() {
    OptionToggles::ToggleEffect();
    optionchk();
}

void PausePop::resumeClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
    if (auto* gm = GameManager::Instance) gm->resumechk = true;
}

void PausePop::moveToGameinfo() {
    if (!InStage()) return;
    auto& links = MenuLinks::Get();
    // Has to be set before the close clip ends: Popup_pop_Game reads it there to start the stage
    // again, and without it the popup would simply close. The failure rule further down includes
    // its limit, so 5 moves left count as a loss and 6 do not.
    if (auto* gm = GameManager::Instance) gm->m_replaychk = true;
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect("play_click");
    // leaving a stage that is nearly lost counts as losing it
    if (links.movesLeft && links.movesLeft() <= 5 && links.stageFailCount) links.stageFailCount(true);
    if (links.analyticsGameEnd) links.analyticsGameEnd(false);
    if (links.playTimeCheck) links.playTimeCheck();
    if (!AdsRemoved() && links.showInterstitial) links.showInterstitial();
}

// Unlike replay, quitting counts as a failure however many moves are left.
void PausePop::QuitClick() {
    if (!InStage()) return;
    auto& links = MenuLinks::Get();
    if (links.addisplaychk && links.addisplaychk() && links.adddisplaysetting) links.adddisplaysetting();
    // the stage is given up: it counts as a failure, as the stage controller keeps it
    if (links.stageFailCount) links.stageFailCount(true);
    if (links.analyticsGameEnd) links.analyticsGameEnd(false);
    if (links.playTimeCheck) links.playTimeCheck();
    // When the clip ends, Popup_pop_WorldMap calls the endGame hook if the state is still
    // ThreeMatch.
    if (auto* closer = GetComponent<Parent_Pop>()) closer->MoveToBottom();
}
