#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class UIWidget;

enum class ProgressFill { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar showing value 0..1 with its foreground widget: a Filled UISprite gets its
// fillAmount, any other widget is resized (its full size is taken when first set up).
class UIProgressBar : public Behaviour {
public:
    UIWidget* foregroundWidget = nullptr;
    UIWidget* backgroundWidget = nullptr;
    ProgressFill fillDirection = ProgressFill::LeftToRight;
    int numberOfSteps = 0;  // > 1: the value snaps to steps
    std::vector<std::function<void()>> onChange;
    static UIProgressBar* current;

    float value() const { return m_Value; }
    void SetValue(float v, bool notify = true);
    // sets the full size of a resized foreground (else its size when first seen)
    void SetFullSize(float w, float h);

    void Start() override { Refresh(); }
    void Refresh();

private:
    float m_Value = 1;
    float m_FullW = -1, m_FullH = -1;
};

}  // namespace engine
