#pragma once
#include "core/ColorType.h"
#include "match/effects/PooledEffect.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// The default effect: the shine under a swapped piece, and the tinted ring, powder and flash
// with which stage pieces burst. The caller takes one (EffectManager::GetDefaultEffect) and
// plays it; it goes back to the pool by itself.
class ItemEffect : public PooledEffect {
public:
    engine::ParticleSystem* Switching_Shine = nullptr;
    engine::ParticleSystem* brustRing = nullptr;
    engine::ParticleSystem* Powder = nullptr;
    engine::ParticleSystem* Flash = nullptr;

    static constexpr float kSwitchTime = 1.f;
    static constexpr float kBrustTime = 1.5f;

    // a shine at the target, drawn 1 unit in front of it
    void SwitchEffect(engine::Transform* target);
    // ring, powder and flash in the piece colour at (x, y, -1); z is not used
    void DefaultBrustEffect(float x, float y, float z, ColorType color);

private:
    void StopAll();
};
