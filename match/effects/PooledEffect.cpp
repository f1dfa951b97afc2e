#include "match/effects/PooledEffect.h"

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

void PooledEffect::OnDisable() {
    engine::Tweens::Kill(transform());
    // still on itself: an ancestor went off (a scene being torn down is left alone)
    if (gameObject->activeSelf() && !gameObject->IsDestroying()) ObjectPool::Return(gameObject);
}
