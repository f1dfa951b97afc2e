/*
 * Places the strip relative to the position recorded in Start, not its last one, so no drift
 * builds up from one wrap to the next.
 */
#include "ui/decorations/SkyParallax.h"

#include "engine/Transform.h"
#include "engine/UIWidget.h"

void SkyParallax::Start() {
    length = skyRenderer ? skyRenderer->width() : 0;
    originPos = transform()->localPosition;
}

void SkyParallax::Update() {
    temp += parallaxVelocity;
    transform()->localPosition.x = originPos.x - temp;
    if (temp > length) {
        temp = 0;
        transform()->localPosition = originPos;
    }
}
