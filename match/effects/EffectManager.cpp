/*
 * Turns a request for a named effect into a pooled object that is set up and, for most effects,
 * already playing. A template pointer goes through Take, which borrows a copy from ObjectPool
 * under Field(); TakeAs then finds the component that the caller needs, and PlayParticle starts it
 * at the given position. Most of the public methods only choose the template and the texture
 * index. The pool is looked up on every call, and a missing template, pool or component ends in a
 * log line and null, so the game carries on without the visual.
 */
#include "match/effects/EffectManager.h"

#include "core/ObjectPool.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "match/effects/GhostEffect.h"
#include "match/effects/ItemEffect.h"
#include "match/effects/ParticleManager.h"
#include "match/effects/RainbowConvertEffect.h"
#include "match/effects/SignEffect.h"
#include "match/effects/SpecialMoveEffect.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {
const char* kBadColor = "여기를 타는건 문제 있음!!";
}

// Has to run before callers reach the manager through Instance. The last manager to wake holds the
// pointer.
void EffectManager::Awake() { Instance = this; }

void EffectManager::Start() {
    // Warms the pool for the one template that gets copies in advance. With no pool at this point
    // nothing is warmed, and Take looks for the pool again on each request.
    if (ObjectPool::Instance) ObjectPool::Instance->CreatePool(PF_DefaultEffect, kDefaultEffectWarm);
}

void EffectManager::OnDestroy() {
    // Cleared only while it still points here, so destroying an older manager does not wipe out a
    // newer one that has taken over.
    if (Instance == this) Instance = nullptr;
}

// Resolved on each request: a later SetField affects the next effects taken, while those already
// out keep their parent.
Transform* EffectManager::Field() const { return m_Field ? m_Field : transform(); }

// ButterflyEffect passes the result straight on as a tint, so an unexpected value still needs a
// drawable colour to come back.
Color EffectManager::GetColor(ColorType color) {
    switch (color) {
        case ColorType::RED: return Color::FromHex("FF3737FF");
        case ColorType::YELLOW: return Color::FromHex("FFD939FF");
        case ColorType::GREEN: return Color::FromHex("6DFF37FF");
        case ColorType::BLUE: return Color::FromHex("1EBEFFFF");
        case ColorType::PURPLE: return Color::FromHex("BD37FFFF");
        case ColorType::ORANGE: return Color::FromHex("FF9F26FF");
        case ColorType::None: return Color::white();
        default: engine::Log::Error(kBadColor); return Color::white();
    }
}

GameObject* EffectManager::Take(const Prefab* prefab) {
    // Checked first because the pool message below reads prefab->name.
    if (!prefab) {
        engine::Log::Error("EffectManager: no template for this effect");
        return nullptr;
    }
    if (!ObjectPool::Instance) {
        engine::Log::Error("EffectManager: no ObjectPool for " + prefab->name);
        return nullptr;
    }
    return ObjectPool::Instance->GetObject(prefab, Field());
}

// Adds a typed component lookup to Take. The definition can stay in this file because the member
// is private and is used only here.
template <class T>
T* EffectManager::TakeAs(const Prefab* prefab) {
    GameObject* go = Take(prefab);
    if (!go) return nullptr;
    T* fx = go->GetComponent<T>();
    if (!fx) {
        engine::Log::Error("EffectManager: template " + prefab->name + " has not the effect asked for");
        // Without this the unusable object would stay out of the pool with nobody holding it. fx
        // is null here, so the caller gets null.
        ObjectPool::Return(go);
    }
    return fx;
}

// Returns the manager so that BottleShine can hand out its object; the plain effects ignore the
// result.
ParticleManager* EffectManager::PlayParticle(const Prefab* prefab, const Vector3& pos, int index) {
    auto* pm = TakeAs<ParticleManager>(prefab);
    if (pm) pm->Play(pos, index, kDepth);
    return pm;
}

void EffectManager::PieceEffect(const Vector3& pos, ColorType color) {
    // Texture indices count from 0, so the colour with value 1 asks for index 0.
    PlayParticle(PF_DefaultPiece, pos, (int)color - 1);
}

void EffectManager::BombEffect(const Vector3& pos, ColorType color) {
    // one look for every colour
    if ((int)color < 0 || (int)color > (int)ColorType::ORANGE) engine::Log::Error(kBadColor);
    // Runs after a bad colour too: the check above only logs, and the index does not depend on the
    // colour.
    PlayParticle(PF_BombEffect, pos, 0);
}

void EffectManager::BombBigEffect(const Vector3& pos) { PlayParticle(PF_BombBigEffect, pos, 0); }
void EffectManager::SpiralEffect(const Vector3& pos) { PlayParticle(PF_SpiralEffect, pos, 0); }
void EffectManager::DonutEffect(const Vector3& pos) { PlayParticle(PF_DonutEffect, pos, 0); }
void EffectManager::TimeBombEffect(const Vector3& pos, int index) { PlayParticle(PF_TimeBombEffect, pos, index); }
void EffectManager::CashItemEffect(const Vector3& pos) { PlayParticle(PF_CashItemEffect, pos, 0); }
void EffectManager::SmokeEffect(const Vector3& pos) { PlayParticle(PF_SmokeEffect, pos, 0); }
void EffectManager::WaferEffect(const Vector3& pos, int index) { PlayParticle(PF_WaferEffect, pos, index); }
void EffectManager::BreadEffect(const Vector3& pos, int index) { PlayParticle(PF_BreadEffect, pos, index); }
void EffectManager::LollyCageEffect(const Vector3& pos, int index) { PlayParticle(PF_LollyCageEffect, pos, index); }
void EffectManager::IceCageEffect(const Vector3& pos, int index) { PlayParticle(PF_IceCageEffect, pos, index); }
void EffectManager::IceCreamEffect(const Vector3& pos, int index) { PlayParticle(PF_IceCreamEffect, pos, index); }
void EffectManager::CakeEffect(const Vector3& pos, int index) { PlayParticle(PF_CakeEffect, pos, index); }
void EffectManager::JamEffect(const Vector3& pos) { PlayParticle(PF_JamEffect, pos, 0); }
void EffectManager::CrackerEffect(const Vector3& pos, int index) { PlayParticle(PF_CrackerEffect, pos, index); }

// Takes two separate pooled copies at the same spot. Index 1 plays textures 1 and 3; index 0 plays
// 0 and 2.
void EffectManager::BottleEffect(const Vector3& pos, int index) {
    PlayParticle(PF_BottleEffect, pos, index);
    PlayParticle(PF_BottleEffect, pos, index != 0 ? 3 : 2);
}

// Null when the effect could not be taken, so the holder has to check before moving it.
GameObject* EffectManager::BottleShine(const Vector3& pos) {
    auto* pm = PlayParticle(PF_BottleShine, pos, 0);
    return pm ? pm->gameObject : nullptr;
}

void EffectManager::MagicColorEffect(const Vector3& pos) { PlayParticle(PF_MagicColorEffect, pos, 0); }
void EffectManager::S_TreeEffect(const Vector3& pos) { PlayParticle(PF_S_TreeEffect, pos, 0); }
void EffectManager::JewelTreeEffect(const Vector3& pos) { PlayParticle(PF_JewelTreeEffect, pos, 0); }
void EffectManager::CandyBarCageEffect(const Vector3& pos) { PlayParticle(PF_CandybarCageEffect, pos, 0); }
void EffectManager::BigShotEffect(const Vector3& pos) { PlayParticle(PF_BigShotEffect, pos, 0); }
void EffectManager::ItemChangeEffect(const Vector3& pos) { PlayParticle(PF_ItemChangeEffect, pos, 0); }
void EffectManager::BonusItemChangeEffect(const Vector3& pos) { PlayParticle(PF_BonusItemChangeEffect, pos, 0); }
void EffectManager::BigBrustEffect(const Vector3& pos) { PlayParticle(PF_BigBrustEffect, pos, 0); }
void EffectManager::RainbowBigBrustEffect(const Vector3& pos) { PlayParticle(PF_RainbowBigBrustEffect, pos, 0); }

ParticleManager* EffectManager::ButterflyEffect(Transform* parent, ColorType color) {
    auto* pm = TakeAs<ParticleManager>(PF_ButterflyEffect);
    if (!pm) return nullptr;
    // This form of Play takes a tint in place of a texture index.
    pm->Play(0, 0, 0, GetColor(color), kDepth);
    if (parent) {
        // Moved only after Play, and then zeroed, so the dust sits exactly on the parent whatever
        // local position it had. With a null parent it stays under the field.
        pm->transform()->SetParent(parent, false);
        pm->transform()->localPosition = Vector3::zero();
    }
    return pm;
}

::SignEffect* EffectManager::SignEffect(engine::SpriteRenderer* sr, float time) {
    // The leading :: is needed because inside EffectManager the plain name finds this method, not
    // the class.
    auto* fx = TakeAs<::SignEffect>(PF_SignEffect);
    if (fx) fx->Play(sr, time);
    return fx;
}

// Unlike the methods above, these getters start nothing; the caller has to check for null and then
// play the effect.
ItemEffect* EffectManager::GetDefaultEffect() { return TakeAs<ItemEffect>(PF_DefaultEffect); }
RainbowConvertEffect* EffectManager::GetRainbowConvertEffect() {
    return TakeAs<RainbowConvertEffect>(PF_RainbowConvertEffect);
}
GhostEffect* EffectManager::GetGhostEffect() { return TakeAs<GhostEffect>(PF_GhostEffect); }
SpecialMoveEffect* EffectManager::GetSpecialMoveEffect() { return TakeAs<SpecialMoveEffect>(PF_SpecialMoveEffect); }
