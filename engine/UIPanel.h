#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

enum class UIClipping { None, SoftClip, ConstrainButDontClip };

// A group of widgets drawn together: panels draw (and take the pointer) in depth order,
// the widgets inside by their own depth. Alpha multiplies into every widget below it, and
// with clipping the widgets are cut to the clip region (pointer hits outside it miss).
class UIPanel : public Behaviour, public IHasColor {
public:
    int depth = 0;
    float alpha = 1;
    UIClipping clipping = UIClipping::None;
    Vector2 clipCenter{0, 0};  // base clip region, local units
    Vector2 clipSize{0, 0};
    Vector2 clipOffset{0, 0};  // moves the region (scroll views)

    void SetBaseClipRegion(float cx, float cy, float w, float h) {
        clipCenter = {cx, cy};
        clipSize = {w, h};
    }
    // the clip region in local units (centre + offset)
    Rect LocalClipRect() const;
    // the world rectangle this panel and the clipping panels above it leave visible;
    // false when nothing clips
    bool WorldClipRect(Rect& out) const;
    bool IsVisible(Vector2 worldPoint) const;
    // alpha times the alpha of the panels above
    float finalAlpha() const;
    UIPanel* parentPanel() const;

    Color GetColor() const override { return {1, 1, 1, alpha}; }
    void SetColor(const Color& c) override { alpha = c.a; }
};

}  // namespace engine
