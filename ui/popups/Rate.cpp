/*
 * Fills the rate popup's three texts and handles its two answers, both of which close it through
 * Child_Pop; agreeing first records the answer in memory and in the stored keys.
 */
#include "ui/popups/Rate.h"

#include "engine/GameObject.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "core/PrefKeys.h"
#include "engine/UILabel.h"
#include "engine/Url.h"
#include "platform/Settings.h"
#include "ui/popups/Child_Pop.h"
#include "ui/widgets/UILocalize.h"

void Rate::Init() {
    if (title) title->SetText(UILocalize::Text(5));
    if (info) info->SetText(UILocalize::Text(6));
    if (Btn) Btn->SetText(UILocalize::Text(7));
}

void Rate::moveToRate() {
    if (auto* gm = GameManager::Instance) {
        gm->m_ratechk = true;  // coming back from the store page only restarts the ad cool-down
        gm->m_ratepopchk = false;
        gm->m_GameData.RateRecodeChk = true;
        gm->m_GameData.RateStageIndex = -1;
    }
    // Written outside the manager check, so the answer is kept even when no GameManager exists,
    // and before the store page opens and may send the app to the background.
    Keys::raterecodechk.Set(true);
    Keys::ratestageindex.Set(-1);
    std::string url = Settings::GetString("storeRatePageUrl");
    if (!url.empty()) engine::Url::Open(url);
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}

void Rate::ExitClick() {
    if (auto* gm = GameManager::Instance) gm->m_ratepopchk = false;
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}
