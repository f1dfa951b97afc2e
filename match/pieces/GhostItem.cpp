/*
 * Sends both the burst and the swap of a piece to one ability, whose last argument is true only
 * for a swap with a partner. An idle loop started by Init replays the resting animation.
 * Animation_play and SetBrustSprite stop that loop before they change the look, whereas
 * Animation_Stop only pauses the animator, so a loop still running plays again at its next round.
 */
#include "match/pieces/GhostItem.h"

#include "engine/GameObject.h"
#include "engine/SpriteFrameAnim.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "match/abilities/AbilityManager.h"

// The resting look stands at both ends, so a single pass leaves the piece at rest.
const std::vector<std::string>& GhostItem::IdleFrames() {
    static const std::vector<std::string> frames{"item_ghost",        "item_ghost_idle_1", "item_ghost_idle_2",
                                                 "item_ghost_idle_3", "item_ghost_idle_4", "item_ghost"};
    return frames;
}

const std::vector<std::string>& GhostItem::PlayFrames() {
    static const std::vector<std::string> frames{"item_ghost_play_1", "item_ghost_play_2", "item_ghost_play_3"};
    return frames;
}

void GhostItem::Awake() {
    Item::Awake();
    if (m_SpriteRender) {
        SpriteAnim = m_SpriteRender->gameObject->GetComponent<engine::SpriteFrameAnim>();
        if (!SpriteAnim) SpriteAnim = m_SpriteRender->gameObject->AddComponent<engine::SpriteFrameAnim>();
        SpriteAnim->target = m_SpriteRender;
    }
}

void GhostItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    Item::Init(board, type, color, val, copy);
    if (SpriteAnim) SpriteAnim->Pause();
    // The base picks a sprite by colour when it is given one; this sets the first look whatever
    // the colour was.
    SetSprite(0);
    if (gameObject->activeInHierarchy()) StartCoroutine(Co_Idle());
}

engine::Routine GhostItem::Co_Idle() {
    for (;;) {
        if (SpriteAnim) SpriteAnim->Play(IdleFrames(), kFps, false);
        co_await engine::WaitForSeconds{kIdleEvery};
    }
}

void GhostItem::Animation_play() {
    // The idle loop would otherwise replace the looping play frames at its next round.
    StopAllCoroutines();
    if (SpriteAnim) SpriteAnim->Play(PlayFrames(), kFps, true);
}

void GhostItem::SetBrustSprite() {
    StopAllCoroutines();
    // The pause has to come before SetSprite, which does not stop the animator here: its next
    // frame would cover the burst look.
    if (SpriteAnim) SpriteAnim->Pause();
    SetSprite(1);
    if (m_SpriteRender) engine::Tweens::Kill(m_SpriteRender->transform());
}

void GhostItem::Animation_Stop() {
    if (SpriteAnim) SpriteAnim->Pause();
}

void GhostItem::Brust(Complete complete) { AbilityManager::Get()->Ability_Ghost(m_Board, std::move(complete), false); }

bool GhostItem::CheckCombine(ItemType) { return true; }

void GhostItem::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    // a ghost is never the consumed partner of a swap: it always runs the combination itself,
    // so a consume (no partner) sets off its own ability without hitting anything else
    AbilityManager::Get()->Ability_Ghost(m_Board, std::move(complete), partner != ItemType::None);
}
