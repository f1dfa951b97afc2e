/*
 * Keeps a value from 0 to 1 and shows it through the foreground widget. SetValue cleans and snaps
 * the input, and only a real change reaches Refresh and then the onChange handlers.
 */
#include "engine/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/UISprite.h"

namespace engine {

UIProgressBar* UIProgressBar::current = nullptr;

void UIProgressBar::SetFullSize(float w, float h) {
    m_FullW = w;
    m_FullH = h;
    Refresh();
}

void UIProgressBar::SetValue(float v, bool notify) {
    v = std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f);
    // With 5 steps the values are quarters: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5. Moves within
    // one step therefore end at the comparison below.
    if (numberOfSteps > 1) v = std::round(v * (float)(numberOfSteps - 1)) / (float)(numberOfSteps - 1);
    if (v == m_Value) return;
    m_Value = v;
    Refresh();
    if (!notify) return;
    UIProgressBar* prev = current;
    current = this;
    // A copy, so a handler may change onChange while it runs.
    auto hs = onChange;
    for (auto& h : hs)
        if (h) h();
    current = prev;
}

void UIProgressBar::Refresh() {
    if (!foregroundWidget) return;
    auto* sprite = dynamic_cast<UISprite*>(foregroundWidget);
    bool horizontal = fillDirection == ProgressFill::LeftToRight || fillDirection == ProgressFill::RightToLeft;
    bool inverted = fillDirection == ProgressFill::RightToLeft || fillDirection == ProgressFill::TopToBottom;
    if (sprite && sprite->type == UISpriteType::Filled) {
        sprite->fillDirection = horizontal ? FillMethod::Horizontal : FillMethod::Vertical;
        sprite->invert = inverted;
        sprite->fillAmount = m_Value;
        return;
    }
    // Negative means not measured yet. Measuring happens once, because afterwards the widget has
    // its reduced size: 200 at value 0.5 becomes 100, and measuring again would give 50.
    if (m_FullW < 0) {
        m_FullW = foregroundWidget->width();
        m_FullH = foregroundWidget->height();
    }
    if (horizontal) foregroundWidget->SetWidth(m_FullW * m_Value);
    else foregroundWidget->SetHeight(m_FullH * m_Value);
}

}  // namespace engine
