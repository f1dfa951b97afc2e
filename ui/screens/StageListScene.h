#pragma once

class GameManager;
class UI_Main;
class UI_WorldMap;

// The world map's stage list and next-stage dock, built into the map's screen root, and the
// hooks through which the title, the game manager and the save data reach the list.
namespace StageListScene {

// canvas layout (UI units, y up, the map root at the canvas centre)
constexpr float kListY = -32;        // the list's frame; its clip region is centred 100 above
constexpr float kRowPitch = 160;     // itemSize: one row of four buttons
constexpr int kRows = 8;             // reused row objects
constexpr float kGridY = -300;       // the rows' origin inside the scrolled panel
constexpr float kDockY = -140;       // the next-stage dock's frame, above the bottom button row
constexpr int kListDepth = 2;        // panel depths: list, boxes, dock, frame above
constexpr int kBoxDepth = 3;

void Build(UI_WorldMap* map, UI_Main* title, GameManager* gm);

}  // namespace StageListScene
