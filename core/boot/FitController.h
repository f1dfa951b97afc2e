#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Chooses whether the widget root fits the screen's width or its height: the height for
// the listed aspect ratios, the width otherwise.
class FitController : public engine::Behaviour {
public:
    std::vector<engine::Vector2> m_ListPPI_Ratio;
    bool fitWidth = true;
    bool fitHeight = false;

    void Awake() override;
    void Decide(int screenWidth, int screenHeight);
};
