/*
 * Flies a spark between two points over RunTime, can grow and shake the objects at either end, and
 * lets the trail fade before the return. SetInfo reads both positions once and starts three timed
 * steps: the move, whose completion stops emission and calls CompleteAction; RePosition at
 * RunTime; and ReStore kLinger later. Meanwhile Update shakes the ends for as long as the flags
 * set by SetInfo stand, and RePosition clears them.
 */
#include "match/effects/RainbowConvertEffect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

using namespace engine;

namespace {
constexpr float kShake = 0.03f;
// Uses the system's own tile grid if it has one, else the grid of its sprite. The result is at
// least 1, so the random range built from it never ends below frame 0.
int SheetFrames(const ParticleSystem& ps) {
    auto& t = ps.textureSheetAnimation;
    if (t.numTilesX > 0 && t.numTilesY > 0) return t.numTilesX * t.numTilesY;
    return ps.sprite() ? std::max(1, ps.sprite()->sheetColumns * ps.sprite()->sheetRows) : 1;
}
bool Has(RainbowConvertEffect::EffectOptions all, RainbowConvertEffect::EffectOptions one) {
    return ((int)all & (int)one) != 0;
}
}  // namespace

RainbowConvertEffect::RainbowConvertEffect() {
    RegisterInvoke("ReStore", [this] { ReStore(); });
    RegisterInvoke("RePosition", [this] { RePosition(); });
}

void RainbowConvertEffect::SetInfo(Transform* start, Transform* end, float time, ColorType colorType,
                                   EffectOptions options, std::function<void()> onComplete) {
    CompleteAction = std::move(onComplete);
    Start = start;
    End = end;
    RunTime = time;
    StartPosition = start ? start->position() : transform()->position();
    EndPosition = end ? end->position() : StartPosition;
    transform()->SetPosition(StartPosition + Vector3{0, 0, -0.15f});

    if (WorldModule && WorldModule->textureSheetAnimation.enabled) {
        auto& sheet = WorldModule->textureSheetAnimation;
        int c = (int)colorType;
        // Within this range the frame is the enum value less one, so value 3 shows frame 2. Any
        // other colour takes a random frame of the whole sheet.
        if (c >= (int)ColorType::RED && c <= (int)ColorType::ORANGE) {
            sheet.mode = ParticleSystem::SheetMode::Constant;
            sheet.startFrame = (float)(c - 1);
        } else {
            sheet.mode = ParticleSystem::SheetMode::Random;
            sheet.startFrame = {0, (float)(SheetFrames(*WorldModule) - 1)};
        }
    }

    Invoke("ReStore", RunTime + kLinger);
    Invoke("RePosition", RunTime);
    // kept per flight: a short flight must not shorten the next one's wobble
    float vibrationTime = std::min(VibrationTime, RunTime);
    // A flag needs both the option and the object, so a null end is never shaken or scaled.
    vibration_Start = Has(options, EffectOptions::Vibration_Start) && Start;
    vibration_End = Has(options, EffectOptions::Vibration_End) && End;
    vibration = vibration_Start || vibration_End;
    if (vibration_Start) m_StartGrow = Start->DOScale(Start->localScale * 1.2f, vibrationTime);
    if (vibration_End) m_EndGrow = End->DOScale(End->localScale * 1.2f, vibrationTime);

    // The goal is fixed here: a target that moves during the flight is not followed.
    Tween move = transform()->DOMove(EndPosition + Vector3{0, 0, -0.5f}, RunTime);
    move.OnComplete([this] {
        if (WorldModule) WorldModule->Stop(false, false);  // the trail fades out where it landed
        if (CompleteAction) {
            // Called through a copy, so the callback may replace CompleteAction, for example by a
            // new SetInfo on this effect, without destroying the function that is running.
            auto action = CompleteAction;
            action();
        }
    });
    if (WorldModule) {
        WorldModule->Stop(false, true);
        WorldModule->Play(false);
    }
}

void RainbowConvertEffect::Update() {
    if (!vibration) return;
    // sideways, a step each frame
    m_ShakeSign = -m_ShakeSign;
    // The offset is added to the stored x, not the current one, so the shake cannot drift. The
    // current y and z are kept, so a piece that is falling goes on falling.
    if (vibration_Start && Start) Start->SetPosition({StartPosition.x + kShake * (float)m_ShakeSign, Start->position().y, Start->position().z});
    if (vibration_End && End) End->SetPosition({EndPosition.x + kShake * (float)m_ShakeSign, End->position().y, End->position().z});
}

void RainbowConvertEffect::RePosition() {
    // only the ends that shook: a target piece that moved on its own stays where it went
    m_StartGrow.Kill();
    m_EndGrow.Kill();
    // The growth tweens are killed by now, so they cannot overwrite the scale set here.
    if (vibration_Start && Start) {
        Start->SetPosition({StartPosition.x, Start->position().y, Start->position().z});
        Start->localScale = Vector3::one();
    }
    if (vibration_End && End) {
        End->SetPosition({EndPosition.x, End->position().y, End->position().z});
        End->localScale = Vector3::one();
    }
    vibration = vibration_Start = vibration_End = false;
}

// Drops the pointers so that the pooled object does not hold on to pieces that may be gone or
// reused.
void RainbowConvertEffect::ReStore() {
    Start = End = nullptr;
    vibration = vibration_Start = vibration_End = false;
    Restore();
}
