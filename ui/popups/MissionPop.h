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
struct Stage;

// One goal layout of the goal popup: its icons, each a sprite with a count label as child.
struct MissionMenu {
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> miconlist;
};

// Popup 6: the stage's goals before play, with the video offer of 3 more moves (and a booster
// once one is unlocked). Its close starts play.
class MissionPop : public BackClickPop {
public:
    engine::UILabel* missiontxt = nullptr;
    engine::UILabel* movePlusLabel = nullptr;
    engine::UILabel* movePlusButtonLabel = nullptr;
    std::vector<MissionMenu> missionmenu;  // for 1, 2, 3 and 4 or more goals
    engine::GameObject* movePlusAdObject = nullptr;
    engine::UISprite* boosterSprite = nullptr;
    int booster = -1;

    // the ad manager and the stage, as they land; unset: no video is ever ready
    std::function<bool()> rewardAdReady;
    std::function<void(const std::string& placement, std::function<void()> reward)> showRewardVideo;
    std::function<void(int moves)> movePlus;  // MissionManager::MoveAddCnt(Post, moves)
    std::function<void()> startPlay;          // MatchManager::MissionPopClosed

    void Init() override;
    void MissioninfoSetting(const Stage& stage);
    void Click_MissionPop();
    void Mission_Pop();
    void ADtoMovePlus();
    void BackButtonClick() override { Click_MissionPop(); }
};
