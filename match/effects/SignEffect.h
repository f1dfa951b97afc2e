#pragma once
#include "engine/Routine.h"
#include "match/effects/PooledEffect.h"

namespace engine {
class SpriteRenderer;
}

// The blink of a piece about to go off: a copy of its sprite just in front of it, drawn
// additively and tweened black to white and back every 0.1 s, for the given time.
class SignEffect : public PooledEffect {
public:
    engine::SpriteRenderer* m_Sr = nullptr;
    float m_Time = 0;

    static constexpr float kBlinkTime = 0.1f;

    void Play(engine::SpriteRenderer* renderer, float time);
    void OnDisable() override;

private:
    engine::Routine Co_Play();
};
