#pragma once

class UI_CarPort;

// The food-truck garage screen (the field, the best truck, the cursor, the merge flash, the
// shop, album and back buttons) and its popups (19, 21, 22, 24, 25, 28 to 31, 36, 37).
namespace GarageScene {

constexpr int kTruckRows = 30;

void Build(UI_CarPort* garage);

}  // namespace GarageScene
