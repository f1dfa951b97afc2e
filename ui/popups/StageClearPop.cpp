#include "ui/popups/StageClearPop.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/GameObject.h"
#include "ui/popups/Popup_Manager.h"

void StageClearPop::StageClear_Pop() {
    if (cleartxt) cleartxt->SetActive(false);
    auto* pm = Popup_Manager::INSTANCE();
    pm->Popup_Pop();
    auto* gm = GameManager::Instance;
    if (gm && gm->m_specialmissionchk) {
        gm->m_GameData.NowMissionLevel += 1;
        Keys::nowmissionlevel.Set(gm->m_GameData.NowMissionLevel);
        pm->Popup_Push(gm->m_GameData.NowMissionLevel <= 4 ? kSpecialMissionPopup : kMissionRewardPopup);
        gm->m_specialmissionchk = false;
        gm->m_specialmissionstart = false;
        return;
    }
    pm->Popup_Push(kResultPopup);
}
