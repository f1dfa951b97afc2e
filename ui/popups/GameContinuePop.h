#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

// Popup 4: the offer to go on when the moves run out or a time bomb goes off: free on early
// stages, by video on the first offer while one is ready, else for gold at a rising price.
class GameContinuePop : public BackClickPop {
public:
    static constexpr int kFreeUpToStage = 20;
    // the frame sizes are drawn for a canvas 720 wide; ours is 640
    static constexpr float kFit = 0.9f;
    static float Fit(float size) { return (float)(int)(size * kFit); }

    engine::UISprite* popupBG = nullptr;
    engine::UILabel* nowgold = nullptr;
    engine::UILabel *infotxt = nullptr, *endgame = nullptr, *keepplay = nullptr, *shopLabel = nullptr,
                    *limitCoinLabel = nullptr;
    std::vector<engine::GameObject*> continuelist;  // by continueType
    int continueType = 0;
    int failCnt = 0;
    engine::UILabel* continuegoldlabel = nullptr;
    int continueGold = 0;
    engine::GameObject* continugold = nullptr;
    engine::GameObject* shopButton = nullptr;
    engine::UISprite* freecontinue = nullptr;
    engine::UILabel* titleLavellabel = nullptr;

    // the ad manager, the goal logic and analytics, as they land
    std::function<bool()> rewardAdReady;
    std::function<void(const std::string& placement, std::function<void()> reward)> showRewardVideo;
    std::function<void(int continueType)> continueBonus;  // MissionManager::ContinueBonus
    std::function<void(int stage, const std::string& type, int price)> logUseGold;

    void Init() override;
    void Update() override;
    void nowGoldSetting();
    void Click_Continue();
    void Click_EndGame();
    void EndGameClick();
    void SpecialiconClick();
    void BackButtonClick() override { EndGameClick(); }

    int CheckNeedGold() const;
    // the offer goes by video (first offer above the free stages, a video ready)
    bool ByVideo() const;

private:
    void continugoldchk();
    int StageNumber() const;
    bool m_Acted = false;  // one continue per showing
    bool m_VideoPending = false;  // a continue by video was asked for and not yet paid
};
