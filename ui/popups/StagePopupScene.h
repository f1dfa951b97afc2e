#pragma once

class Popup_Manager;
class MissionPop;
class GameContinuePop;
class GameOverPop;
class StageClearPop;

// The popups that frame a stage, built into their slots: the goal popup (6), the continue
// offer (4), game over (14) and stage clear (16).
namespace StagePopupScene {

struct Built {
    MissionPop* mission = nullptr;
    GameContinuePop* cont = nullptr;
    GameOverPop* over = nullptr;
    StageClearPop* clear = nullptr;
};

Built Build(Popup_Manager* pm);

}  // namespace StagePopupScene
