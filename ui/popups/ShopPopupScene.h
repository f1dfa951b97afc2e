#pragma once

class Popup_Manager;

// The coin shop (2) with its offer rows, the reward popups (0, 27, 34, 43, 44) and the offer
// and gold-purchase popups (7, 11, 12, 35, 45), and the scene's store component.
namespace ShopPopupScene {

// builds the popups into their slots; call after PopupScene::Build
void Build(Popup_Manager* pm);

// joins them to the world map, the result popup, the timers and the store; call once the
// screens are built
void Bind(Popup_Manager* pm);

}  // namespace ShopPopupScene
