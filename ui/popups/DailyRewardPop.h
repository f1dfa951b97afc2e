#pragma once
#include "engine/Math.h"
#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// The daily reward (popup 0): one row of the daily table drawn when it opens and granted
// when it closes; also the card of a booster won by the world map's free video (granted
// when it opens).
class DailyRewardPop : public BackClickPop {
public:
    engine::UISprite* DailyRewardSpr = nullptr;
    engine::UILabel* DailyRewardLabel = nullptr;
    int DailyRewardtype = -1;  // 0 gold, 1 booster, 2 truck use
    int DailyRewardcnt = 0;
    int itemtype = 0;
    engine::UILabel* title = nullptr;
    engine::UILabel* button = nullptr;
    engine::UISprite* DailyRewardTruckSpr = nullptr;

    void Init() override;
    void OkClick();
    void BackButtonClick() override;
    // the grant, after the close (Popup_Manager's after-close hook)
    void MyInfoSetting();

    void OnEnable() override;

private:
    void VideoReward();
    void DrawDailyReward();
    void Picture(const std::string& sprite);
    engine::Vector3 m_Home;
    bool m_HomeKnown = false;
};
