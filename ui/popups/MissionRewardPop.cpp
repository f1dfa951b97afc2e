/*
 * Shows the gold and truck of the current part and pays them out once. Init stores the mission
 * level, looks the reward up and keeps it in rewardgold and rewardtruckgrade; RewardClick pays
 * from those two fields, so Init has to run first for each showing. Taking the reward also ends
 * the mission: its remaining time and its level go back to 0.
 */
#include "ui/popups/MissionRewardPop.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "ui/garage/CarPortManager.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/WorldMapUI.h"

void MissionRewardPop::Init() {
    m_Taken = false;
    auto* gm = GameManager::Instance;
    if (gm) Keys::nowmissionlevel.Set(gm->m_GameData.NowMissionLevel);
    auto* t = TableDataManager::Instance();
    if (titletxt && t) titletxt->SetText(t->GetLocalizeText(144));
    if (getbutton && t) getbutton->SetText(t->GetLocalizeText(145));
    auto* pm = Popup_Manager::INSTANCE();
    int part = pm->hooks.currentPart ? pm->hooks.currentPart() : 0;
    rewardgold = rewardtruckgrade = 0;
    // A part outside the table leaves both rewards at 0, and a negative truck grade is raised to
    // 0.
    if (t && part >= 0 && part < (int)t->m_missiongold.size()) {
        rewardgold = t->m_missiongold[(size_t)part].rewardgold;
        rewardtruckgrade = std::max(t->m_missiongold[(size_t)part].rewardtruck, 0);
    }
    if (goldtxt) goldtxt->SetText(WorldMapUI::FormatN0(rewardgold));
    if (missiontruck) missiontruck->SetSpriteName(std::to_string(rewardtruckgrade));
    if (truckgrade) truckgrade->SetText(std::to_string(rewardtruckgrade) + "Grade");
}

void MissionRewardPop::RewardClick() {
    if (!ButtonsLive() || m_Taken) return;
    // Set before anything is paid, so a second tap or the back key during the close animation pays
    // nothing more.
    m_Taken = true;
    if (auto* closer = GetComponent<Parent_Pop>()) closer->MoveToBottom();
    if (auto* time = TimeManager::Instance()) time->m_missionremaintime = 0;
    Keys::nowmissionlevel.Set(0);
    auto* gm = GameManager::Instance;
    // the level starts over in memory too, so the next special mission and a cloud save see it
    if (gm) gm->m_GameData.NowMissionLevel = 0;
    if (auto* garage = CarPortManager::Instance) {
        garage->AddFoodTruck(rewardtruckgrade);
    } else if (gm) {
        // the garage has not been open this run: the truck goes straight into its record
        auto& trucks = gm->m_GameData.MyFoodTruckData;
        // The new truck's index is one above the highest in the list: 0, 1 and 4 give 5, and an
        // empty list gives 0.
        int next = 0;
        for (const auto& t : trucks.gradelist) next = std::max(next, t.truckindex + 1);
        trucks.gradelist.push_back({next, rewardtruckgrade});
        // The best grade can only rise; a lower reward leaves it as it is.
        trucks.m_MyFoodTruckGrade = std::max(trucks.m_MyFoodTruckGrade, rewardtruckgrade);
        gm->m_GameData.SaveTruckData();
    }
    auto* pm = Popup_Manager::INSTANCE();
    if (pm->hooks.goldSetting) pm->hooks.goldSetting(rewardgold);
}
