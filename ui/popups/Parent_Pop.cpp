/*
 * Ends a top-level popup in two steps. ComeBackGame or MoveToBottom sets an animator flag and
 * takes touch away; the event at the end of the close clip then calls the matching Popup_pop
 * method. That one clears the flag, gives touch back, pops the popup, starts or ends a stage where
 * needed and runs Completer last.
 */
#include "ui/popups/Parent_Pop.h"

#include "core/GameManager.h"
#include "engine/Log.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/widgets/WidgetAnimator.h"

void Parent_Pop::RegisterEvents() {
    if (!ani) return;
    ani->SetEventHandler("Popup_pop_Game", [this] { Popup_pop_Game(); });
    ani->SetEventHandler("Popup_pop_WorldMap", [this] { Popup_pop_WorldMap(); });
}

void Parent_Pop::ComeBackGame() { BeginClose("COMEBACK_GAME"); }
void Parent_Pop::MoveToBottom() { BeginClose("TO_BOTTOM"); }
void Parent_Pop::Vib_Start() { SetBool("VIB_CHK", true); }
void Parent_Pop::Vib_End() { SetBool("VIB_CHK", false); }

void Parent_Pop::RunCompleter() {
    if (!Completer) return;
    // Moved out and cleared before the call, so a completer that sets a new one does not have it
    // wiped.
    auto fn = std::move(Completer);
    Completer = nullptr;
    fn();
}

void Parent_Pop::Popup_pop_Game() {
    EndClose("COMEBACK_GAME");
    auto* pm = Popup_Manager::INSTANCE();
    pm->Popup_Pop();
    auto* gm = GameManager::Instance;
    if (gm && (gm->m_restatchk || gm->m_replaychk || gm->m_specialmissionstart)) {
        auto& h = pm->hooks;
        if (gm->m_specialmissionchk) {
            int part = h.currentPart ? h.currentPart() : 0;
            // Each part spans ten stage numbers: level 2 in part 3 gives 2 + 30 + 10001 = 10033.
            int stage = gm->m_GameData.NowMissionLevel + part * 10 + 10001;
            if (gm->GetGameState() == GAMESTATE::ThreeMatch) {
                if (gm->hooks.startGame) gm->hooks.startGame(stage);
            } else {
                gm->SetGameState(GAMESTATE::ThreeMatch);
                gm->GameStart(stage);
            }
        } else if (gm->hooks.startGame && h.stageIndex) {
            gm->hooks.startGame(h.stageIndex());
        }
        // All three requests are used up together, so the next close does not start the stage
        // again.
        gm->m_restatchk = gm->m_replaychk = gm->m_specialmissionstart = false;
    }
    RunCompleter();
}

void Parent_Pop::Popup_pop_WorldMap() {
    EndClose("TO_BOTTOM");
    auto* pm = Popup_Manager::INSTANCE();
    pm->Popup_Pop();
    if (GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch) && pm->hooks.endGame) pm->hooks.endGame();
    engine::Log::Info("Completer root");
    RunCompleter();
}
