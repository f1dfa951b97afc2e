#pragma once

class Popup_Manager;
class GameResultPop;
class MatchManager;

// The result popup (18), built into its slot beside the stage popups, and joined to the
// stage controller.
namespace ResultPopScene {

GameResultPop* Build(Popup_Manager* pm);
// joins the popup in slot 18 to the stage controller
void Bind(MatchManager* mm);

}  // namespace ResultPopScene
