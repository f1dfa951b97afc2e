/*
 * Runs the arrival on the world map. StartUI clears per-stage flags, readies the popups and the
 * clock, asks ChooseGreeting for a popup number and opens it, then refreshes the HUD, the stage
 * list, the music and the dock through MyDataSetting. Choosing a greeting uses up one-time flags
 * and stores counters, so calling it again for the same arrival can give another answer. Where the
 * game manager is absent, the arrival does nothing.
 */
#include "ui/screens/UI_WorldMap.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/UIGrid.h"
#include "engine/UISprite.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/DirectPlayUI.h"
#include "ui/screens/StageItem.h"
#include "ui/screens/StageItemManager.h"
#include "ui/screens/WorldMapUI.h"
#include "ui/widgets/ButtonAniManager.h"

UI_WorldMap* UI_WorldMap::Instance = nullptr;

void UI_WorldMap::Awake() { Instance = this; }

void UI_WorldMap::OnDestroy() {
    // Cleared only if it still names this screen, so an old screen destroyed after a new one woke
    // doesn't wipe out the new pointer.
    if (Instance == this) Instance = nullptr;
    UI_Base::OnDestroy();
}

int UI_WorldMap::ChooseGreeting() {
    auto* gm = GameManager::Instance;
    if (!gm) return -1;
    auto* pm = Popup_Manager::INSTANCE();
    if (gm->dailyrewardchk) {
        gm->dailyrewardchk = false;
        return 0;
    }
    GameData& d = gm->m_GameData;
    // The flag is used up even when no offer follows, and the rating check below then still gets
    // its turn.
    if (pm->add_displaychk) {
        pm->add_displaychk = false;
        pm->AddFreePopSetting();
        if (!StageItem::isNextPlayButtonClick && pm->addfree_popupchk) {
            d.AdsFreeDisplayCnt += 1;
            Keys::Addfreepopupcnt.Set(d.AdsFreeDisplayCnt);
            return 7;
        }
    }
    int cleared = StageItemManager::Instance ? StageItemManager::Instance->TotalnowStage : d.CurrentStage;
    if (!d.RateRecodeChk && !StageItem::isNextPlayButtonClick && cleared < 100 && cleared >= d.RateStageIndex) {
        // Doubling plus one spaces the requests out: with a threshold of 10, reaching 10 asks and
        // stores 21, and reaching 21 stores 43. From 100 cleared stages on nothing is asked.
        d.RateStageIndex = 2 * d.RateStageIndex + 1;
        Keys::ratestageindex.Set(d.RateStageIndex);
        gm->m_ratepopchk = true;
        return 8;
    }
    return -1;
}

void UI_WorldMap::StartUI() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    auto& hooks = WorldMapUI::hooks;
    if (!gm->m_GameData.AdsFreeChk && hooks.showBanner) hooks.showBanner("Top");
    gm->m_specialmissionchk = false;
    gm->m_specialmissionstart = false;
    gm->m_adsRewardchk = false;

    auto* pm = Popup_Manager::INSTANCE();
    pm->Init();
    if (hooks.logScreenView) hooks.logScreenView("WorldMap Screen");
    if (auto* ui = WorldMapUI::instance; ui && ui->BottomUIGrid) ui->BottomUIGrid->Reposition();
    if (auto* time = TimeManager::Instance(); time && !time->timemanagerInitchk) time->Init();

    int greeting = ChooseGreeting();
    if (greeting >= 0) pm->Popup_Push(greeting);

    UpdateDailyRewardNotice();
    MyDataSetting();
    if (auto* ui = WorldMapUI::instance) ui->FreeCoinSetting();
}

void UI_WorldMap::EndUI() {
    if (auto* ui = WorldMapUI::instance) ui->ReleaseCoinFlight();
}

void UI_WorldMap::UpdateDailyRewardNotice() {
    auto* gm = GameManager::Instance;
    if (dailyRewardNotice && gm) dailyRewardNotice->SetActive(TimeManager::CanAttend(gm->m_GameData));
}

void UI_WorldMap::MyDataSetting() {
    auto* gm = GameManager::Instance;
    auto* ui = WorldMapUI::instance;
    if (!gm) return;
    if (auto* list = StageItemManager::Instance) list->MyPostionSetting();
    // Without a HUD these refreshes are skipped, while the stage list, the music and the dock
    // still get theirs.
    if (ui) {
        ui->GoldRefresh();
        ui->GiftBoxStarRefresh();
        ui->BankCoinRefresh();
        auto* time = TimeManager::Instance();
        bool sale = time && time->supersaletimechk;
        if (ui->supersaleicon) ui->supersaleicon->gameObject->SetActive(sale);
        if (ui->supersaleAnimation) ui->supersaleAnimation->special_ani(sale);
        if (ui->limitedIcon) ui->limitedIcon->SetActive(!gm->m_GameData.limitedCoinBuyCheck);
    }
    if (auto* sound = SoundManager::Instance()) sound->PlayBGM("intro_bgm", true, true, 0.5f);
    if (ui) ui->WorldmapStart();
    if (auto* dock = DirectPlayUI::instance) dock->SetPanelElementsByData();
}
