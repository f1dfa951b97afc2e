#pragma once

class Popup_Manager;
class MatchManager;
class UI_WorldMap;
class MenuManager;

// The options and the small popups around them, and the map's side menu:
//   options (1), how to play (5), rate (8), game service (10), pause (17), language (32),
//   share (38), terms (39), privacy (40), time machine (46).
namespace MenuPopupScene {

// builds the popups into their slots; call after PopupScene::Build. It starts MenuLinks
// afresh, so whoever fills a link does it after this.
// stageOnly: the time machine alone, the one of them a stage opens without a touch on the
// pause button, the back key or a return to the app (a headless run has none of those)
void Build(Popup_Manager* pm, bool stageOnly = false);

// the side menu in the world map's root
MenuManager* BuildSideMenu(UI_WorldMap* map);

// what the pause popup asks of the stage being played
void BindMatch(MatchManager* mm);

}  // namespace MenuPopupScene
