#pragma once

class MatchManager;
class MissionManager;
class Popup_Manager;
class UI_ThreeMatch;

// The booster half of the stage HUD in the scene: the locks, glows and block over the four
// booster buttons, the booster scenes' templates, the free-video buttons, the reward box and
// the booster purchase popup (15); and their ties to the stage controller.
namespace BoosterHUDScene {

// under the HUD StageHUDScene::BuildStageHUD made (its booster buttons are in place)
void Build(UI_ThreeMatch* hud);
// slot 15, the booster for gold
void BuildPopups(Popup_Manager* pm, UI_ThreeMatch* hud);
void Bind(UI_ThreeMatch* hud, MatchManager* mm, MissionManager* mission);

}  // namespace BoosterHUDScene
