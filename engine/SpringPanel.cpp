/*
 * Moves an object towards a target by a share of the remaining distance. Begin aims the component
 * and enables it, Update hands the unscaled frame time to Advance, and Advance applies the step,
 * snaps when close, disables the component and runs the callback.
 */
#include "engine/SpringPanel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"

namespace engine {

namespace {
// Each whole millisecond keeps 1 - strength / 1000 of the distance: strength 10 over 16 ms covers
// 1 - 0.99^16, about 0.15. Under half a millisecond rounds to no movement.
float PullFactor(float strength, float dt) {
    if (dt > 1) dt = 1;
    int ms = (int)std::lround(dt * 1000.f);
    float keep = 1.f - Mathf::Clamp01(strength * 0.001f);
    return 1.f - std::pow(keep, (float)ms);
}
}  // namespace

Vector3 SpringPanel::SpringLerp(Vector3 from, Vector3 to, float strength, float dt) {
    return from + (to - from) * PullFactor(strength, dt);
}

float SpringPanel::SpringLerp(float from, float to, float strength, float dt) {
    return from + (to - from) * PullFactor(strength, dt);
}

SpringPanel* SpringPanel::Begin(GameObject* go, Vector3 pos, float strength) {
    if (!go) return nullptr;
    auto* sp = go->GetComponent<SpringPanel>();
    if (!sp) sp = go->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Update() { Advance(Time::unscaledDeltaTime); }

void SpringPanel::Advance(float dt) {
    Transform* t = transform();
    Vector3 before = t->localPosition;
    Vector3 after = SpringLerp(before, target, strength, dt);
    bool arrived = false;
    Vector3 d = after - target;
    // Compares squared lengths, so anything nearer than 0.1 units lands exactly on the target.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 0.01f) {
        after = target;
        arrived = true;
    }
    Vector3 step = after - before;
    if (auto* sv = GetComponent<UIScrollView>()) {
        sv->MoveRelative(step);  // keeps the scroll view's listeners informed
    } else {
        t->localPosition = after;
        if (auto* panel = GetComponent<UIPanel>()) panel->clipOffset = panel->clipOffset - step.xy();
    }
    if (arrived) {
        // Disabled before the callback, so a Begin inside it can switch the spring on again.
        SetEnabled(false);
        if (onFinished) {
            // Begin clears onFinished; the copy keeps the running function alive.
            auto fn = onFinished;  // it may begin a new spring
            fn();
        }
    }
}

}  // namespace engine
