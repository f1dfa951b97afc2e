#pragma once
#include <functional>

#include "engine/Routine.h"
#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// Popup 14: the stage is lost; leave to the map or replay it.
class GameOverPop : public BackClickPop {
public:
    engine::UILabel *title = nullptr, *infotxt = nullptr, *replay = nullptr;
    engine::GameObject *gotocarport = nullptr, *TruckShop = nullptr;

    // the stage controller, the stage list and the ad pacing, as they land
    std::function<int()> nowplaystage;        // the stage list's play position (stage - 1)
    std::function<void()> gameEndAnalytics;   // MatchManager::Analytics_GameEnd(false)
    std::function<void()> playTimeCheck;      // MatchManager::PlayTimeCheck
    std::function<void()> adddisplaysetting;  // the result-interstitial pacing
    std::function<bool()> addisplaychk;
    std::function<void()> showInterstitial;

    void Init() override;
    void GameoverExit();
    void replayclick();
    void playbuttondisplay();
    void carportmoveclick() {}
    void TruckShopSetting() {}
    void TruckShopClick() {}
    void BackButtonClick() override { GameoverExit(); }

private:
    engine::Routine Co_ButtonDisplay();
};
