/*
 * Works out a world position from a reference rectangle and moves the object there. The rectangle
 * comes from the container's corners when one is set, else from the UIRoot found above; with
 * neither, the object stays where it is. The result does not depend on the old x and y, so
 * repeated calls add up no drift, and z is kept.
 */
#include "engine/UIAnchor.h"

#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/UIRoot.h"
#include "engine/UIWidget.h"

namespace engine {

void UIAnchor::Apply() {
    Rect area;
    float unit = 1;  // world units per UI unit
    if (container) {
        auto c = container->worldCorners();
        area = Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
        Vector3 s = container->transform()->lossyScale();
        unit = s.y != 0 ? s.y : 1;
    } else if (UIRoot* root = gameObject->GetComponentInParent<UIRoot>()) {
        area = root->WorldCanvasRect();
        Vector3 s = root->transform()->lossyScale();
        unit = s.y != 0 ? s.y : 1;
    } else {
        return;
    }
    float fx = 0.5f, fy = 0.5f;
    switch (side) {
        case UIAnchorSide::BottomLeft: fx = 0; fy = 0; break;
        case UIAnchorSide::Left: fx = 0; break;
        case UIAnchorSide::TopLeft: fx = 0; fy = 1; break;
        case UIAnchorSide::Top: fy = 1; break;
        case UIAnchorSide::TopRight: fx = 1; fy = 1; break;
        case UIAnchorSide::Right: fx = 1; break;
        case UIAnchorSide::BottomRight: fx = 1; fy = 0; break;
        case UIAnchorSide::Bottom: fy = 0; break;
        case UIAnchorSide::Center: break;
    }
    Vector3 p = transform()->position();
    // With area.x 0, width 800, side Right, relativeOffset.x -0.1, pixelOffset.x 10 and unit 0.5,
    // x becomes 800 * 0.9 + 5 = 725.
    p.x = area.x + area.width * (fx + relativeOffset.x) + pixelOffset.x * unit;
    p.y = area.y + area.height * (fy + relativeOffset.y) + pixelOffset.y * unit;
    transform()->SetPosition(p);
}

}  // namespace engine
