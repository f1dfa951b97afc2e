#pragma once
// Builds the stage tutorial's layer (dim, holes, talk box, mascot, arrow, finger, Next and
// Skip) above the stage screen and its popups, reads the page file, fills the HUD's and the
// popups' target lists from it, and joins the tutorial to the stage controller and the
// popup framework.
namespace engine {
class Transform;
}
class MatchManager;
class Popup_Manager;
class TutorialManager;
class UI_ThreeMatch;

namespace TutorialScene {

constexpr int kDepth = 85;  // above every popup, under the busy overlay
constexpr const char* kPageFile = "Data/Tutorial/Tutorial";

TutorialManager* Build(engine::Transform* uiRoot, UI_ThreeMatch* hud, Popup_Manager* pm, MatchManager* mm);

}  // namespace TutorialScene
