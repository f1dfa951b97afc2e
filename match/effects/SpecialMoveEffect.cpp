/*
 * Flies a pooled star from where it stands to a target whose position is asked for again every
 * frame. Both SetTarget overloads reduce their target to a position function and meet in Begin,
 * which restarts the particles and starts Co_Move. That routine moves the star, lands it, clears
 * the stored callbacks, runs the action and returns the star to the pool.
 */
#include "match/effects/SpecialMoveEffect.h"

#include <algorithm>

#include "core/Bezier.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"

using namespace engine;

void SpecialMoveEffect::SetTarget(Transform* target, std::function<void()> action) {
    Begin(target, [this]() -> Vector3 { return MoveTarget ? MoveTarget->position() : transform()->position(); },
          std::move(action));
}

void SpecialMoveEffect::SetTarget(std::function<Vector3()> targetPosition, std::function<void()> action) {
    Begin(nullptr, std::move(targetPosition), std::move(action));
}

void SpecialMoveEffect::Begin(Transform* target, std::function<Vector3()> targetPosition,
                              std::function<void()> action) {
    MoveTarget = target;
    m_TargetPosition = std::move(targetPosition);
    completeAction = std::move(action);
    for (auto* ps : gameObject->GetComponentsInChildren<ParticleSystem>()) {
        ps->Stop(false, true);
        ps->Play(false);
    }
    // A new target replaces a flight still under way; the earlier action has been overwritten by
    // now and is not called.
    StopAllCoroutines();
    StartCoroutine(Co_Move());
}

Routine SpecialMoveEffect::Co_Move() {
    delta = 0;
    float speed = OriginSpeed;
    float r = Random::Range(-0.26f, 0.26f);
    Vector3 p0 = transform()->position();
    Vector3 target = m_TargetPosition();
    Vector3 p1{p0.x + r, p0.y, 0};
    Vector3 p2{p0.x + r, target.y - 0.2f, 0};
    while (true) {
        // With a 1/60 s tick, speed grows by 0.00025 a step: delta is about 0.994 after 71 steps
        // and 1.017 after 72, which ends the loop.
        speed += Time::deltaTime * 0.015f;
        delta += speed;
        transform()->localRotationZ = delta * 360.f;
        target = m_TargetPosition();
        // the last step lands on the target rather than past it; the star keeps the depth it
        // started at, so it stays drawn in front of the board
        Vector3 p = Bezier::Bezier3(transform()->position(), p1, p2, target, std::min(delta, 1.f));
        transform()->SetPosition({p.x, p.y, p0.z});
        if (delta > 1) break;
        co_await NextFrame{};
    }
    SoundManager::Instance()->PlayEffect("crossbomb", false, 1, {}, 1);
    // The fields are emptied before the call, so the action runs only once.
    auto action = std::move(completeAction);
    completeAction = nullptr;
    MoveTarget = nullptr;
    m_TargetPosition = nullptr;
    if (action) action();
    Restore();
}
