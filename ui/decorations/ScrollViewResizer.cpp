#include "ui/decorations/ScrollViewResizer.h"

#include "engine/GameObject.h"
#include "engine/UIRoot.h"
#include "engine/UIPanel.h"

engine::Vector2 ScrollViewResizer::ClipSize(int w, int h) {
    // 16:9 exactly keeps the short region: compare in whole numbers
    bool tall = w > 0 && (long long)h * 9 > (long long)w * 16;
    return {640, tall ? 1068.f : 800.f};
}

void ScrollViewResizer::Awake() { uiPanel = gameObject->GetComponent<engine::UIPanel>(); }

void ScrollViewResizer::Start() {
    if (!uiPanel) return;
    // the canvas is letterboxed to 9:16 in any window, so the list measures the canvas it
    // stands in, not the window
    engine::Vector2 s = ClipSize((int)engine::UIRoot::manualWidth, (int)engine::UIRoot::manualHeight);
    uiPanel->SetBaseClipRegion(0, 0, s.x, s.y);
}
