#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class UILabel;
}  // namespace engine

// A device screen drawn above the game (an ad, the game service's dialogs): a root on a layer
// of its own, drawn and hit only by its own camera. The game's cameras, including those made
// later, have the layer taken out of them (KeepOwn, every frame).
struct OverlayLayer {
    engine::GameObject* root = nullptr;
    engine::Camera* camera = nullptr;
    int layer = 0;

    static OverlayLayer Make(engine::Transform* parent, const std::string& name, int layer, const std::string& layerName,
                             float cameraDepth, float offsetX);
    void KeepOwn() const;
};

// a label of a device screen, placed and coloured
engine::UILabel* OverlayLabel(engine::Transform* parent, const std::string& text, float size, engine::Vector3 pos,
                              int depth, engine::Color color);
