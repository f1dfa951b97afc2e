#pragma once
#include "core/ColorType.h"
#include "core/Prefab.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "match/effects/LineType.h"
#include "match/effects/PooledEffect.h"

namespace engine {
class GameObject;
}

// The big sprite that grows where a bomb meets a line or cross piece, and the 3 s hold that
// keeps the effect out of the pool while the bomb combination runs.
class LineEffect : public PooledEffect {
public:
    static const Prefab& Template();

    engine::GameObject* LineBig_Sprite = nullptr;

    static constexpr float kDepth = -2.5f;
    static constexpr float kHoldTime = 3;

    void CombineBrust_Sprite(engine::Vector3 pos, ColorType color, bool cross);
    void LineShotBigEffect(engine::Vector3 pos, ColorType color, LineType pattern);

private:
    engine::Routine Co_Hold();
};
