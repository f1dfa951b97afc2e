/*
 * Drives the title screen: start-up code reports through the ILoadingView calls, and the end of
 * loading leads to a first stage or to the map. ProgressLoading shows the bar, ProgressState moves
 * it on by one step, and ProgressLoadingEnd hides it, starts the music and hands over to
 * ChanageState, after the agreement if there is one. PlayClick reaches ChanageState too, half a
 * second after the press. Apart from that flow, CheckGDPR compares the device's country with a
 * fixed list.
 */
#include "ui/screens/UI_Main.h"

#include <set>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/UIAnchor.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "services/Native_Brige.h"
#include "services/consent/Agreement.h"

UI_Main* UI_Main::Instance = nullptr;

void UI_Main::Awake() {
    Instance = this;
    ILoadingView::Instance = this;
    // Height over width: 1920 by 1080 gives 1.78 and keeps the layout, while 1024 by 768 gives
    // 1.33 and takes the branch below.
    float ratio = (float)engine::Screen::height / (float)engine::Screen::width;
    engine::Log::Info("화면 비율 : " + std::to_string(ratio));
    if (ratio < 1.5f) {
        // a wide screen: the title art and the bar come in a little
        if (Top_Anchor) {
            Top_Anchor->transform()->localScale = {0.8f, 0.8f, 0.8f};
            Top_Anchor->relativeOffset = {0, 0.01f};
        }
        if (Bottom_Anchor) {
            Bottom_Anchor->transform()->localScale = {0.8f, 0.8f, 0.8f};
            Bottom_Anchor->relativeOffset = {0, 0.1f};
        }
    }
}

void UI_Main::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // Cleared only while it still points here, so a view that registered itself in the meantime
    // keeps its place.
    if (ILoadingView::Instance == this) ILoadingView::Instance = nullptr;
    UI_Base::OnDestroy();
}

void UI_Main::ProgressLoading() {
    if (Progress_bar) {
        Progress_bar->fillAmount = 0;
        Progress_bar->gameObject->SetActive(true);
    }
    if (Progress_barbg) Progress_barbg->gameObject->SetActive(true);
    if (Porcess_txt) Porcess_txt->gameObject->SetActive(false);
}

void UI_Main::ProgressState() {
    m_Process += 1;
    // With the default maximum of 10, the third call fills the bar to 0.3.
    if (Progress_bar) Progress_bar->fillAmount = (float)m_Process / (float)m_MaxProcess;
    // The text appears from the tenth step on; this limit is fixed and does not follow
    // m_MaxProcess.
    if (m_Process > 9) ProgresstxtDisplay();
}

void UI_Main::ProgresstxtDisplay() {
    if (Porcess_txt) Porcess_txt->gameObject->SetActive(true);
}

void UI_Main::ProgressLoadingEnd() {
    if (Porcess_txt) Porcess_txt->gameObject->SetActive(false);
    if (Progress_bar) Progress_bar->gameObject->SetActive(false);
    if (Progress_barbg) Progress_barbg->gameObject->SetActive(false);
    if (auto* sound = SoundManager::Instance()) sound->PlayBGM("intro_bgm", true, true, 0.5f);
    // the terms and privacy are accepted once, over the title, before anything is played
    if (auto* agreement = Agreement::Instance) agreement->Init([this] { ChanageState(); });
    else ChanageState();
    if (Particle_Light) Particle_Light->SetActive(true);
}

void UI_Main::ChanageState() {
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect("play_click");
    if (hooks.stageListInit) hooks.stageListInit();
    auto* gm = GameManager::Instance;
    if (!gm) return;
    // Makes the first visit to the garage run MyFoodTruckSetting instead of Init;
    // UI_CarPort::StartUI lowers it again.
    gm->m_startCarport = true;
    if (gm->m_GameData.GamePlayFirst) {
        gm->SetGameState(GAMESTATE::ThreeMatch);
        // One past the cleared count: with 7 cleared, stage 8 starts, and without the hook, stage
        // 1.
        gm->GameStart((hooks.totalNowStage ? hooks.totalNowStage() : 0) + 1);
    } else {
        gm->SetGameState(GAMESTATE::WorldMap);
    }
}

void UI_Main::PlayClick() { StartCoroutine(Playstart()); }

engine::Routine UI_Main::Playstart() {
    co_await engine::WaitForSeconds{0.5f};
    ChanageState();
}

void UI_Main::ButtonClick(engine::GameObject* clicked) {
    auto* gm = GameManager::Instance;
    if (!clicked || !gm) return;
    if (clicked->name == "Button 1") gm->SetGameState(GAMESTATE::WorldMap);
    else if (clicked->name == "Button 2") gm->SetGameState(GAMESTATE::ThreeMatch);
    else if (clicked->name == "Button 3") gm->SetGameState(GAMESTATE::CarPort);
}

bool UI_Main::IsGdprCountry(const std::string& code) {
    // the 27 member states of the European Union and the United Kingdom, alpha-2 and alpha-3
    static const std::set<std::string> kCodes = {
        "AT", "AUT", "BE", "BEL", "BG", "BGR", "HR", "HRV", "CY", "CYP", "CZ", "CZE", "DK", "DNK",
        "EE", "EST", "FI", "FIN", "FR", "FRA", "DE", "DEU", "GR", "GRC", "HU", "HUN", "IE", "IRL",
        "IT", "ITA", "LV", "LVA", "LT", "LTU", "LU", "LUX", "MT", "MLT", "NL", "NLD", "PL", "POL",
        "PT", "PRT", "RO", "ROU", "SK", "SVK", "SI", "SVN", "ES", "ESP", "SE", "SWE", "GB", "GBR"};
    // The match is exact and case-sensitive: "DE" and "DEU" are found, "de" is not.
    return kCodes.count(code) > 0;
}

bool UI_Main::CheckGDPR() const {
    engine::Log::Info(" On Check GDPR");
    std::string country = Native_Brige::GetCountry_ISO_3166_1();
    engine::Log::Info(" Native Contry : " + country);
    return IsGdprCountry(country);
}
