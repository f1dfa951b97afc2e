/*
 * Checks the strip's x each frame and snaps it back once it passes either end, giving the panel
 * the opposite clip offset so the visible window stays put.
 */
#include "ui/decorations/ScrollViewLimiter.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIPanel.h"

void ScrollViewLimiter::Update() {
    auto* panel = gameObject->GetComponent<engine::UIPanel>();
    float x = transform()->localPosition.x;
    if (x > 0) {
        transform()->localPosition = {0, -200, 0};
        if (panel) panel->clipOffset = {0, 0};
    } else if (x < kMinX) {
        transform()->localPosition = {kMinX, -200, 0};
        if (panel) panel->clipOffset = {-kMinX, 0};
    }
}
