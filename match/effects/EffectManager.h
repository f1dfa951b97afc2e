#pragma once
#include "core/ColorType.h"
#include "core/Prefab.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "match/effects/EffectTemplates.h"
#include "match/effects/LineEffect.h"
#include "match/effects/TwinLineEffect.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class MatchManager;
class ParticleManager;
class ItemEffect;
class SignEffect;
class RainbowConvertEffect;
class GhostEffect;
class SpecialMoveEffect;
class LineEffect;
class TwinLineEffect;

// The factory of the board's pooled effects. Callers name the effect and a position (or a
// target); the effect comes from ObjectPool as a child of the game field, plays once and
// goes back to the pool by itself. Particle effects are drawn 2 units in front of the
// position they are given (smaller z is nearer); they draw with sortingOrder 0, by z.
//
// The game field: effects are parented to Field(), whatever SetField was given (the
// manager's own object when nothing was). The stage controller owns the field; the hook for
// it, to add in Start once MatchManager is in the build:
//     matchMgr = MatchManager::Instance;
//     if (matchMgr && matchMgr->GameField) SetField(matchMgr->GameField->transform());
// A stage controller that makes its field later calls SetField itself.
class EffectManager : public engine::Behaviour {
public:
    static inline EffectManager* Instance = nullptr;

    MatchManager* matchMgr = nullptr;

    // the templates (EffectTemplates.cpp); the scene may point them elsewhere
    const Prefab* PF_DefaultEffect = &EffectTemplates::PF_DefaultEffect;
    const Prefab* PF_DefaultPiece = &EffectTemplates::PF_DefaultPiece;
    const Prefab* PF_BombEffect = &EffectTemplates::PF_BombEffect;
    const Prefab* PF_BombBigEffect = &EffectTemplates::PF_BombBigEffect;
    const Prefab* PF_SpiralEffect = &EffectTemplates::PF_SpiralEffect;
    const Prefab* PF_DonutEffect = &EffectTemplates::PF_DonutEffect;
    const Prefab* PF_TimeBombEffect = &EffectTemplates::PF_TimeBombEffect;
    const Prefab* PF_CashItemEffect = &EffectTemplates::PF_CashItemEffect;
    const Prefab* PF_RainbowConvertEffect = &EffectTemplates::PF_RainbowConvertEffect;
    const Prefab* PF_GhostEffect = &EffectTemplates::PF_GhostEffect;
    const Prefab* PF_SmokeEffect = &EffectTemplates::PF_SmokeEffect;
    const Prefab* PF_ButterflyEffect = &EffectTemplates::PF_ButterflyEffect;
    const Prefab* PF_WaferEffect = &EffectTemplates::PF_WaferEffect;
    const Prefab* PF_BreadEffect = &EffectTemplates::PF_BreadEffect;
    const Prefab* PF_LollyCageEffect = &EffectTemplates::PF_LollyCageEffect;
    const Prefab* PF_IceCageEffect = &EffectTemplates::PF_IceCageEffect;
    const Prefab* PF_IceCreamEffect = &EffectTemplates::PF_IceCreamEffect;
    const Prefab* PF_CakeEffect = &EffectTemplates::PF_CakeEffect;
    const Prefab* PF_JamEffect = &EffectTemplates::PF_JamEffect;
    const Prefab* PF_CrackerEffect = &EffectTemplates::PF_CrackerEffect;
    const Prefab* PF_BottleEffect = &EffectTemplates::PF_BottleEffect;
    const Prefab* PF_BottleShine = &EffectTemplates::PF_BottleShine;
    const Prefab* PF_MagicColorEffect = &EffectTemplates::PF_MagicColorEffect;
    const Prefab* PF_S_TreeEffect = &EffectTemplates::PF_S_TreeEffect;
    const Prefab* PF_JewelTreeEffect = &EffectTemplates::PF_JewelTreeEffect;
    const Prefab* PF_CandybarCageEffect = &EffectTemplates::PF_CandybarCageEffect;
    const Prefab* PF_LineEffect = &LineEffect::Template();  // the beams' own templates
    const Prefab* PF_TwinLineEffect = &TwinLineEffect::Template();
    const Prefab* PF_BigShotEffect = &EffectTemplates::PF_BigShotEffect;
    const Prefab* PF_ItemChangeEffect = &EffectTemplates::PF_ItemChangeEffect;
    const Prefab* PF_BonusItemChangeEffect = &EffectTemplates::PF_BonusItemChangeEffect;
    const Prefab* PF_SignEffect = &EffectTemplates::PF_SignEffect;
    const Prefab* PF_BigBrustEffect = &EffectTemplates::PF_BigBrustEffect;
    const Prefab* PF_RainbowBigBrustEffect = &EffectTemplates::PF_RainbowBigBrustEffect;
    const Prefab* PF_SpecialMoveEffect = &EffectTemplates::PF_SpecialMoveEffect;

    static constexpr float kDepth = -2;          // particle effects, in front of their position
    static constexpr int kDefaultEffectWarm = 50;  // made when the scene starts

    void SetField(engine::Transform* field) { m_Field = field; }
    engine::Transform* Field() const;

    // the piece colours; None is white, anything else logs and is white
    static engine::Color GetColor(ColorType color);

    // particle effects at a position (texture index in brackets)
    void PieceEffect(const engine::Vector3& pos, ColorType color);  // [colour - 1]
    void BombEffect(const engine::Vector3& pos, ColorType color);   // [0] for every colour
    void BombBigEffect(const engine::Vector3& pos);
    void SpiralEffect(const engine::Vector3& pos);
    void DonutEffect(const engine::Vector3& pos);
    void TimeBombEffect(const engine::Vector3& pos, int index);  // callers: colour - 1
    void CashItemEffect(const engine::Vector3& pos);
    void SmokeEffect(const engine::Vector3& pos);
    void WaferEffect(const engine::Vector3& pos, int index);      // remaining defence
    void BreadEffect(const engine::Vector3& pos, int index);      // defence
    void LollyCageEffect(const engine::Vector3& pos, int index);  // 2 while it stands, else 1
    void IceCageEffect(const engine::Vector3& pos, int index);    // defence
    void IceCreamEffect(const engine::Vector3& pos, int index);   // defence
    void CakeEffect(const engine::Vector3& pos, int index);       // callers: 0
    void JamEffect(const engine::Vector3& pos);
    void CrackerEffect(const engine::Vector3& pos, int index);    // colour - 1
    // two plays: [index], then [3] while defence is left or [2] when the jar opens
    void BottleEffect(const engine::Vector3& pos, int index);
    // the cage holds this while its key flies, then puts it back under the field
    engine::GameObject* BottleShine(const engine::Vector3& pos);
    void MagicColorEffect(const engine::Vector3& pos);
    void S_TreeEffect(const engine::Vector3& pos);
    void JewelTreeEffect(const engine::Vector3& pos);
    void CandyBarCageEffect(const engine::Vector3& pos);
    void BigShotEffect(const engine::Vector3& pos);
    void ItemChangeEffect(const engine::Vector3& pos);
    void BonusItemChangeEffect(const engine::Vector3& pos);
    void BigBrustEffect(const engine::Vector3& pos);
    void RainbowBigBrustEffect(const engine::Vector3& pos);

    // dust in the colour that follows parent (a flying butterfly)
    ParticleManager* ButterflyEffect(engine::Transform* parent, ColorType color);
    // the blink on a piece's sprite for time seconds
    ::SignEffect* SignEffect(engine::SpriteRenderer* sr, float time);

    // pooled effects for the caller to start
    ItemEffect* GetDefaultEffect();
    RainbowConvertEffect* GetRainbowConvertEffect();
    GhostEffect* GetGhostEffect();
    SpecialMoveEffect* GetSpecialMoveEffect();
    // the beams; call where LineEffect.h / TwinLineEffect.h are included
    template <class T = LineEffect>
    T* GetLineEffect() {
        auto* go = Take(PF_LineEffect);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T = TwinLineEffect>
    T* GetTwinLineEffect() {
        auto* go = Take(PF_TwinLineEffect);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // an active copy of the template under the field (null and a log line without a pool)
    engine::GameObject* Take(const Prefab* prefab);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ParticleManager* PlayParticle(const Prefab* prefab, const engine::Vector3& pos, int index);
    template <class T>
    T* TakeAs(const Prefab* prefab);
    engine::Transform* m_Field = nullptr;
};
