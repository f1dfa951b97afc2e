#pragma once
#include <functional>

#include "core/ColorType.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "match/effects/PooledEffect.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// A spark that flies from one object to another in the colour of the target and calls back
// when it lands (the colour burst, the change ability and the colour thunder).
class RainbowConvertEffect : public PooledEffect {
public:
    enum class EffectOptions : int { None = 0, Vibration_Start = 1, Vibration_End = 2, Scale = 4 };

    float VibrationTime = 0.9f;
    engine::Transform* Start = nullptr;
    engine::Transform* End = nullptr;
    float RunTime = 0;
    engine::ParticleSystem* WorldModule = nullptr;
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
    std::function<void()> CompleteAction;
    bool vibration = false;
    bool on = true;
    bool vibration_End = false;
    bool vibration_Start = false;

    static constexpr float kLinger = 0.3f;  // the trail fades after the landing

    RainbowConvertEffect();
    void SetInfo(engine::Transform* start, engine::Transform* end, float time, ColorType colorType,
                 EffectOptions options, std::function<void()> onComplete);
    void SetInfo(engine::Transform* start, engine::Transform* end, float time, ColorType colorType,
                 std::function<void()> onComplete) {
        SetInfo(start, end, time, colorType, EffectOptions::None, std::move(onComplete));
    }

    void RePosition();
    void ReStore();
    void Update() override;

private:
    int m_ShakeSign = 1;
    engine::Tween m_StartGrow, m_EndGrow;
};

inline RainbowConvertEffect::EffectOptions operator|(RainbowConvertEffect::EffectOptions a,
                                                     RainbowConvertEffect::EffectOptions b) {
    return (RainbowConvertEffect::EffectOptions)((int)a | (int)b);
}
