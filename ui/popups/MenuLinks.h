#pragma once
#include <functional>
#include <string>

// What the side menu, the options and the pause, rate, share and time-machine popups call in
// parts of the game that are bound in the scene (the stage controller, the HUD's boosters) or
// land with later work (the world map's HUD, game services, ads, analytics). An unset call
// does nothing; an unset query reads false or 0.
struct MenuLinks {
    // world map
    std::function<void()> stageButtonClick;  // WorldMapUI::StageButtonClick
    std::function<void()> localizeUILabels;  // WorldMapUI::LocalizeUILabels
    std::function<void()> bottomUIGrid;      // re-lays the map's bottom button row
    // game services
    std::function<void()> showLeaderboardUI;
    std::function<void()> showAchievementsUI;
    std::function<void()> loginGPGS;
    std::function<void()> logoutGPGS;
    std::function<void(bool save)> openSavedGame;  // "rf_sd", signing in first when needed
    // analytics and the device
    std::function<void(const std::string& country)> logEventGDPR;
    // ads; banner slots Top 0, Result 1, Bottom 2
    std::function<void(int slot)> showBanner;
    std::function<void()> hideAllBanners;
    std::function<void()> showInterstitial;
    std::function<bool()> addisplaychk;        // Popup_Manager::addisplaychk (the offer pacing)
    std::function<void()> adddisplaysetting;
    // the stage being played
    std::function<int()> movesLeft;            // the stage's limit_Move
    std::function<void(bool isfail)> stageFailCount;
    std::function<void(bool isClear)> analyticsGameEnd;
    std::function<void()> playTimeCheck;
    // the HUD's boosters
    std::function<void()> cashItemTimeMachineUse;
    std::function<void(int index)> cashItemSelect;

    static MenuLinks& Get();
};
