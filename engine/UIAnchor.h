#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class UIWidget;

enum class UIAnchorSide { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

// Keeps an object at a side of the canvas (or of a container widget): the side's point,
// plus relativeOffset times the container's size, plus pixelOffset in UI units.
class UIAnchor : public Behaviour {
public:
    UIAnchorSide side = UIAnchorSide::Center;
    Vector2 relativeOffset{0, 0};
    Vector2 pixelOffset{0, 0};
    UIWidget* container = nullptr;  // null: the canvas of the UIRoot above
    bool runOnlyOnce = false;

    void Apply();
    void Start() override { Apply(); }
    void Update() override {
        if (!runOnlyOnce) Apply();
    }
};

}  // namespace engine
