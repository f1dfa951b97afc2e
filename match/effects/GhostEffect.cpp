/*
 * Moves a pooled object from one transform to another in kFlightTime while its particles replay
 * from empty, then returns it by the delayed ReStore call.
 */
#include "match/effects/GhostEffect.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Tween.h"

using namespace engine;

GhostEffect::GhostEffect() { RegisterInvoke("ReStore", [this] { ReStore(); }); }

void GhostEffect::SetInfo(Transform* start, Transform* end, float, float, float) {
    if (start) transform()->SetPosition(start->position());
    for (auto* ps : gameObject->GetComponentsInChildren<ParticleSystem>()) {
        ps->Stop(false, true);
        ps->Play(false);
    }
    if (end) transform()->DOMove(end->position() + Vector3{0, 0, -2}, kFlightTime);
    // A ReStore left from an earlier SetInfo would cut this flight short.
    CancelInvoke();
    Invoke("ReStore", kFlightTime);
}
