/*
 * Answers what a chain of nested panels does to its content: which world area stays visible and
 * how much alpha is left. Both queries walk upwards through parentPanel each time and cache
 * nothing, so a changed panel counts from the next call.
 */
#include "engine/UIPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Matrix2D.h"

namespace engine {

Rect UIPanel::LocalClipRect() const {
    return {clipCenter.x + clipOffset.x - clipSize.x * 0.5f, clipCenter.y + clipOffset.y - clipSize.y * 0.5f, clipSize.x,
            clipSize.y};
}

UIPanel* UIPanel::parentPanel() const {
    // The search starts at the parent, since one from this object could return this panel again
    // and the walks would never end.
    Transform* p = transform()->parent();
    return p ? p->gameObject->GetComponentInParent<UIPanel>() : nullptr;
}

bool UIPanel::WorldClipRect(Rect& out) const {
    bool any = false;
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        // A panel that does not clip is passed over, but those above it still count.
        if (p->clipping != UIClipping::SoftClip || !p->isActiveAndEnabled()) continue;
        Rect l = p->LocalClipRect();
        Matrix2D m = Matrix2D::LocalToWorld(p->transform());
        Vector2 a = m.Apply({l.x, l.y}), b = m.Apply({l.xMax(), l.yMax()});
        // A negative scale swaps the corners, so they are put in order again.
        Rect w = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        out = any ? Rect::Intersect(out, w) : w;
        any = true;
    }
    return any;
}

bool UIPanel::IsVisible(Vector2 p) const {
    Rect r;
    return !WorldClipRect(r) || r.Contains(p);
}

float UIPanel::finalAlpha() const {
    float a = 1;
    for (const UIPanel* p = this; p; p = p->parentPanel()) a *= p->alpha;
    return a;
}

}  // namespace engine
