#pragma once
#include <functional>
#include <string>

#include "engine/UISprite.h"

namespace engine {

class GameObject;
class Transform;
class UIButton;
class UILabel;
class UIPanel;
class UIProgressBar;

// Short ways to build UI objects in code; children take their parent's layer.
class UITools {
public:
    static GameObject* AddChild(Transform* parent, const std::string& name);
    static void SetLayerRecursively(GameObject* obj, int layer);
    static UIPanel* AddPanel(Transform* parent, const std::string& name, int depth);
    // w or h 0: the sprite's own size
    static UISprite* AddSprite(Transform* parent, const std::string& sprite, int depth, float w = 0, float h = 0,
                               UISpriteType type = UISpriteType::Simple);
    static UILabel* AddLabel(Transform* parent, const std::string& text, float fontSize, int depth,
                             const std::string& font = "Font/BMJUA_TTF");
    // a sliced sprite button with a centred label (text may be empty)
    static UIButton* AddButton(Transform* parent, const std::string& name, const std::string& sprite, float w, float h,
                               const std::string& text, int depth, std::function<void()> onClick = {});
    // a trough and a fill (sliced, resized from the left)
    static UIProgressBar* AddProgressBar(Transform* parent, const std::string& name, float w, float h, int depth,
                                         const std::string& background = "ui_bar_bg", const std::string& fill = "ui_bar_fill");
};

}  // namespace engine
