/*
 * Plays a piece's wing frames and hands its bursts to the ability manager. Awake finds or adds one
 * animator on the sprite's object, which the idle flaps, the flight loop and SetSprite then share.
 * Init starts the idle loop; Animation_Fly and Animation_Stop end it, so the flaps return only
 * with the next Init.
 */
#include "match/pieces/ButterFlyItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteFrameAnim.h"
#include "engine/SpriteRenderer.h"
#include "match/abilities/AbilityManager.h"

namespace {
// A colour outside the six gives null, which both frame lists turn into an empty list.
const char* ColourName(ColorType c) {
    switch (c) {
        case ColorType::RED: return "red";
        case ColorType::YELLOW: return "yellow";
        case ColorType::GREEN: return "green";
        case ColorType::BLUE: return "blue";
        case ColorType::PURPLE: return "purple";
        case ColorType::ORANGE: return "orange";
        default: return nullptr;
    }
}
constexpr int kFlyFrames = 4;
}  // namespace

std::vector<std::string> ButterFlyItem::FlyFrames(ColorType color) {
    std::vector<std::string> out;
    if (const char* c = ColourName(color))
        for (int i = 1; i <= kFlyFrames; ++i) out.push_back(std::string("butterfly_") + c + "_fly_" + std::to_string(i));
    return out;
}

// RED gives butterfly_red, its four fly frames and butterfly_red again: six frames, or 0.3 s at 20
// fps. Played once, the flap thus ends on the resting look.
std::vector<std::string> ButterFlyItem::IdleFrames(ColorType color) {
    const char* c = ColourName(color);
    if (!c) return {};
    const std::string rest = std::string("butterfly_") + c;
    std::vector<std::string> out{rest};
    for (auto& f : FlyFrames(color)) out.push_back(f);
    out.push_back(rest);
    return out;
}

void ButterFlyItem::Awake() {
    Item::Awake();
    if (m_SpriteRender) {
        SpriteAnim = m_SpriteRender->gameObject->GetComponent<engine::SpriteFrameAnim>();
        if (!SpriteAnim) SpriteAnim = m_SpriteRender->gameObject->AddComponent<engine::SpriteFrameAnim>();
        SpriteAnim->target = m_SpriteRender;
    }
}

void ButterFlyItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    // The base must run first: it stops all routines of the piece, so a later call would end the
    // idle loop started below.
    Item::Init(board, type, color, val, copy);
    // The base resets the scale but not the rotation, so a reused piece would keep its last angle.
    transform()->localRotationZ = 0;
    if (m_SpriteRender) {
        m_SpriteRender->transform()->localRotationZ = 0;
        m_SpriteRender->transform()->localPosition = engine::Vector3::zero();
    }
    if (SpriteAnim) SpriteAnim->Pause();
    if (gameObject->activeInHierarchy()) StartCoroutine(Co_Idle());
}

engine::Routine ButterFlyItem::Co_Idle() {
    if (m_Color == ColorType::None) {
        engine::Log::Warning("ButterFlySprite Color is NONE");
        co_return;
    }
    for (;;) {
        // The colour is read anew for each flap, so a recoloured piece flaps in its new colour
        // from the next round.
        if (SpriteAnim) SpriteAnim->Play(IdleFrames(m_Color), kFps, false);
        co_await engine::WaitForSeconds{kIdleEvery};
    }
}

void ButterFlyItem::SetSprite(int index) {
    Item::SetSprite(index);
    // A running animation would draw its next frame over the sprite just set.
    if (SpriteAnim) SpriteAnim->Pause();
}

void ButterFlyItem::Animation_Fly() {
    StopAllCoroutines();
    if (SpriteAnim) SpriteAnim->Play(FlyFrames(m_Color), kFps, true);
}

void ButterFlyItem::Animation_Stop() {
    if (SpriteAnim) SpriteAnim->Pause();
    // This ends every routine of the piece, a fall included, not just the idle loop.
    StopAllCoroutines();
}

void ButterFlyItem::Brust(Complete complete) {
    AbilityManager::Get()->Ability_Butterfly(m_Board, m_Color, ItemType::None);
    if (complete) complete();
}

bool ButterFlyItem::CheckCombine(ItemType partner) { return partner == ItemType::Butterfly; }

void ButterFlyItem::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    if (partner == ItemType::Butterfly) AbilityManager::Get()->Ability_ButterflyButterfly(m_Board, m_Color);
    if (complete) complete();
}
