/*
 * Plays one of two looks on a shared set of particle systems: a shine at a target or a tinted
 * burst at a point. Both clear the whole set first, so a reused object shows nothing of its last
 * look, and both end by setting the time of the return.
 */
#include "match/effects/ItemEffect.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "match/effects/EffectManager.h"
#include "match/effects/ParticleManager.h"

void ItemEffect::StopAll() {
    for (auto* ps : {Switching_Shine, brustRing, Powder, Flash})
        if (ps) ps->Stop(false, true);
}

void ItemEffect::SwitchEffect(engine::Transform* target) {
    StopAll();
    if (target) transform()->SetPosition(target->position() + engine::Vector3{0, 0, -1});
    if (Switching_Shine) Switching_Shine->Play(false);
    SetRestoreTime(kSwitchTime);
}

void ItemEffect::DefaultBrustEffect(float x, float y, float /*z*/, ColorType color) {
    StopAll();
    transform()->SetPosition({x, y, -1});
    if (brustRing) brustRing->main.startSize = 1.2f;
    engine::Color c = EffectManager::GetColor(color);
    for (auto* ps : {brustRing, Powder, Flash}) {
        if (!ps) continue;
        ParticleManager::SetStartColorKeepAlpha(ps, c);
        ps->Play(false);
    }
    SetRestoreTime(kBrustTime);
}
