#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class UIPanel;
}

// Gives a scroll panel the taller clip region on screens taller than 16:9.
class ScrollViewResizer : public engine::Behaviour {
public:
    engine::UIPanel* uiPanel = nullptr;
    static engine::Vector2 ClipSize(int screenWidth, int screenHeight);
    void Awake() override;
    void Start() override;
};
