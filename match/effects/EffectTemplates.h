#pragma once
#include "core/Prefab.h"

// The pooled effect templates: every look and sheet layout of the board effects, in one
// place (EffectTemplates.cpp). EffectManager points at these by default; the beams
// (LineEffect, TwinLineEffect) bring their own templates.
namespace EffectTemplates {
extern const Prefab PF_DefaultEffect;
extern const Prefab PF_DefaultPiece;
extern const Prefab PF_BombEffect;
extern const Prefab PF_BombBigEffect;
extern const Prefab PF_SpiralEffect;
extern const Prefab PF_DonutEffect;
extern const Prefab PF_TimeBombEffect;
extern const Prefab PF_CashItemEffect;
extern const Prefab PF_RainbowConvertEffect;
extern const Prefab PF_GhostEffect;
extern const Prefab PF_SmokeEffect;
extern const Prefab PF_ButterflyEffect;
extern const Prefab PF_WaferEffect;
extern const Prefab PF_BreadEffect;
extern const Prefab PF_LollyCageEffect;
extern const Prefab PF_IceCageEffect;
extern const Prefab PF_IceCreamEffect;
extern const Prefab PF_CakeEffect;
extern const Prefab PF_JamEffect;
extern const Prefab PF_CrackerEffect;
extern const Prefab PF_BottleEffect;
extern const Prefab PF_BottleShine;
extern const Prefab PF_MagicColorEffect;
extern const Prefab PF_S_TreeEffect;
extern const Prefab PF_JewelTreeEffect;
extern const Prefab PF_CandybarCageEffect;
extern const Prefab PF_BigShotEffect;
extern const Prefab PF_ItemChangeEffect;
extern const Prefab PF_BonusItemChangeEffect;
extern const Prefab PF_SignEffect;
extern const Prefab PF_BigBrustEffect;
extern const Prefab PF_RainbowBigBrustEffect;
extern const Prefab PF_SpecialMoveEffect;
}  // namespace EffectTemplates
