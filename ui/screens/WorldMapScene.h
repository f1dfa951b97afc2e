#pragma once

class UI_WorldMap;

// The world map's HUD (top bar, offer icons, bottom row, coin flight) and its moving
// decorations, built into the map's screen root after the stage list.
namespace WorldMapScene {

constexpr float kTopBarY = 488;     // the gold, gift-box and bank bar, under the top banner's slot
constexpr float kBottomRowY = -490;  // the bottom button row, level with the side menu's button
constexpr int kHudDepth = 8;
constexpr int kCoinFlyDepth = 9;
constexpr float kCoinFlyTime = 0.8f;

void Build(UI_WorldMap* map);

}  // namespace WorldMapScene
