#pragma once

class MatchManager;
class MissionManager;
class UI_ThreeMatch;
namespace engine {
class Transform;
}

// The stage screen's HUD objects and its pooled templates, and the wiring between the HUD,
// the stage popups and the stage controller.
namespace StageHUDScene {

// the UI_ThreeMatch root under the UI root, with its widgets
UI_ThreeMatch* BuildStageHUD(engine::Transform* uiRoot);
// the stage popups in their slots (after the popup manager is built)
void BuildStagePopups(UI_ThreeMatch* hud);

// Connects the stage controller and the goal logic to the HUD and the stage popups (each
// side's hooks); call once both stand in the scene.
void BindMatch(UI_ThreeMatch* hud, MatchManager* match, MissionManager* mission);
// the same with the scene's MatchManager and MissionManager
void BindMatch(UI_ThreeMatch* hud);

}  // namespace StageHUDScene
