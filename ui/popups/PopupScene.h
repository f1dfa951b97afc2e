#pragma once
#include <string>

#include "engine/Math.h"

class Popup_Manager;
#include <functional>

class BackClickPop;
namespace engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

// The popup layer of the game scene: the manager, the shared dim background, the generic
// dialogs, and the panel depth of every slot. A popup that lands later is built on
// MakePopup and put in its slot by it.
namespace PopupScene {

enum class Closer { Parent, Child, Banner };

// the popups' palette: plum for texts and outlines, gold for counts
inline const engine::Color kPlum = engine::Color::FromHex("3f2260");
inline const engine::Color kGold = engine::Color::FromHex("ffcc1a");

// a named sprite widget placed under parent (sliced for frames and buttons)
engine::UISprite* Sprite(engine::Transform* parent, const std::string& name, const std::string& sprite, float w,
                         float h, engine::Vector3 pos, int depth, bool sliced = false);

// a centred label in the popups' font; wrap > 0: wrapped to that width, growing downward
engine::UILabel* Label(engine::Transform* parent, const std::string& name, float size, engine::Vector3 pos, int depth,
                       engine::Color color, float wrap = 0);
// a title ribbon with its label
engine::UILabel* Ribbon(engine::Transform* parent, float y, float width);
// A candy button with a text row on it (its label is the child "Label"; textRow < 0: no row).
// The handler runs only while the popup's buttons are live.
engine::UIButton* Button(engine::Transform* parent, const std::string& name, const std::string& sprite, float w,
                         engine::Vector3 pos, int textRow, BackClickPop* owner, std::function<void()> handler);
// makes a sprite pressable; the handler runs while owner's buttons are live (always, without one)
engine::UISprite* Press(engine::UISprite* s, BackClickPop* owner, std::function<void()> handler);
engine::UIButton* CloseCross(engine::Transform* parent, engine::Vector3 pos, BackClickPop* owner,
                             std::function<void()> handler);

// panel depth of a slot's popup: popups that open over others sit higher
int SlotDepth(int slot);

// builds everything under the UI root; call before the GameManager is made
Popup_Manager* Build(engine::Transform* uiRoot);

// An inactive popup object for a slot, registered with the manager: a panel at the slot's
// depth, the animator and the close component. Add the popup's component and widgets,
// and leave it inactive (the manager shows it).
engine::GameObject* MakePopup(Popup_Manager* pm, int slot, const std::string& name, Closer closer);

}  // namespace PopupScene
