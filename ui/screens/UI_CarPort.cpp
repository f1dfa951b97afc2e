/*
 * Runs the garage screen: entering it refreshes the shop button and sets up the truck manager, and
 * leaving it goes back to a match result or to the map. Two flags on the game manager steer this,
 * m_startCarport on the way in and gameresultchk on the way out, and each is cleared once it has
 * been used.
 */
#include "ui/screens/UI_CarPort.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "ui/garage/CarPortManager.h"
#include "ui/garage/CarPortTruck.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/StageItemManager.h"

UI_CarPort* UI_CarPort::Instance = nullptr;

void UI_CarPort::Awake() { Instance = this; }

void UI_CarPort::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UI_Base::OnDestroy();
}

void UI_CarPort::StartUI() {
    auto* gm = GameManager::Instance;
    if (CarPortManager::hooks.logScreen) CarPortManager::hooks.logScreen("CarPort Screen");
    if (m_truckshopButton) {
        m_truckshopButton->SetActive(true);
        auto* list = StageItemManager::Instance;
        // 99 in TotalnowStage, or no stage list at all, hides the button; 100 keeps it.
        if ((list ? list->TotalnowStage : 0) < 100) m_truckshopButton->SetActive(false);
    }
    auto* m = m_carportmanager;
    if (m) {
        if (gm && gm->m_startCarport) m->MyFoodTruckSetting();
        else m->Init();
        for (auto* t : m->m_MyFoodTruckList)
            if (t) t->StopTruck();
        if (m->m_myBestFoodTruck) m->m_myBestFoodTruck->StopTruck();
    }
    if (gm) gm->m_startCarport = false;
    if (m && CarPortManager::hooks.tutorialPage) CarPortManager::hooks.tutorialPage(2);
}

void UI_CarPort::MoveToWorldMap() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    if (auto* s = SoundManager::Instance()) s->PlayEffect("button_click");
    if (gm->gameresultchk) {
        gm->SetGameState(GAMESTATE::ThreeMatch);
        auto* pm = Popup_Manager::INSTANCE();
        if (pm->hooks.resultButtonDisplay) pm->hooks.resultButtonDisplay();
    } else {
        gm->SetGameState(GAMESTATE::WorldMap);
    }
    // Cleared on both paths, so the next exit leads to the map unless the flag is set again.
    gm->gameresultchk = false;
}
