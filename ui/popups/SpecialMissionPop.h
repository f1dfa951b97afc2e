#pragma once
#include <vector>

#include "engine/Routine.h"
#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

// The special-mission popup (26), opened after a special-mission stage is cleared while levels
// remain: the part's picture, the levels done, the truck to win, and the mission level about
// to be played blinking. Its play button starts that special stage.
class SpecialMissionPop : public BackClickPop {
public:
    engine::UILabel* titletxt = nullptr;
    engine::UILabel* subtitletxt = nullptr;
    engine::UILabel* buttontxt = nullptr;
    std::vector<engine::UISprite*> missionlevel;  // the level marks, four
    engine::UISprite* Missionbg = nullptr;
    engine::UISprite* missiontruck = nullptr;      // the truck of the player's best grade
    engine::UISprite* lastmission = nullptr;
    int tempcnt = 0;

    void Init() override;
    void MissionTruckSetting();
    void MissionLevelSetting();
    void PlayButtonClick();
    void ExitButtonClick();
    void BackButtonClick() override;

private:
    engine::Routine NowMissionNotice();
    engine::Coroutine m_Notice;
};
