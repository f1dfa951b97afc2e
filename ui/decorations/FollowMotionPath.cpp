#include "ui/decorations/FollowMotionPath.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/decorations/MotionPath.h"

void FollowMotionPath::Start() {
    uv = startPosition;
    if (!motionPath) SetEnabled(false);
}

void FollowMotionPath::FixedUpdate() {
    if (!motionPath) return;
    float len = motionPath->length();
    if (len > 0) uv += speed / len * engine::Time::fixedDeltaTime;
    bool stop = false;
    if (loop) {
        uv = std::fmod(uv < 0 ? uv + 1 : uv, 1.f);
    } else if (uv > 1) {
        stop = true;  // this last step still places the object
    }
    transform()->SetPosition(motionPath->PointOnNormalizedPath(uv));
    engine::Vector3 d = motionPath->NormalOnNormalizedPath(uv);
    if (speed <= 0) d = -d;
    // a 2D object's forward is its +x side: it turns to face the way it goes, and going left
    // it is mirrored rather than turned over, so a side view never drives upside down
    if (d.x != 0 || d.y != 0) {
        engine::Vector3 s = transform()->localScale;
        s.x = std::fabs(s.x) * (d.x < 0 ? -1.f : 1.f);
        transform()->localScale = s;
        transform()->SetRotationZ(std::atan2(d.y, std::fabs(d.x)) * 57.29578f * (d.x < 0 ? -1.f : 1.f));
    }
    if (stop) SetEnabled(false);
}
