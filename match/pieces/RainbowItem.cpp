/*
 * Gives the rainbow its glow, its colour burst animation and its choice of combined ability. Awake
 * makes the glow once and Init restores the look for each use. Brust and CombineBrust hand the
 * work to AbilityManager, and who calls complete, and when, depends on the branch. The stored
 * partner later decides the extra goal.
 */
#include "match/pieces/RainbowItem.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "match/abilities/AbilityManager.h"
#include "match/board/Board.h"
#include "match/board/MatchDefine.h"
#include "match/pieces/SpecialGoals.h"

using namespace engine;

namespace {
// a glow a little wider than the cell (the art is 128 units at 100 a scene unit)
constexpr float kAuraScale = 1.1f * MatchDefine::BoardWidth / 1.28f;
constexpr float kAuraAlpha = 0.55f;
constexpr Vector3 kAuraRest{0, 0, 0.1f};
}  // namespace

void RainbowItem::Awake() {
    Item::Awake();
    // An aura that is already set is kept, so a second one is never added.
    if (!Aura_Light) {
        auto* go = GameObject::Create("Aura_Light", transform());
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite("fx_flash");
        sr->color = Color{1, 1, 1, kAuraAlpha};
        Aura_Light = go->transform();
    }
}

// PlayColorBurst ends with the piece at scale 0 and its glow enlarged, so a reused object must
// have scale, rotation and glow put back.
void RainbowItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    Item::Init(board, type, color, val, copy);
    transform()->localScale = Vector3::one();
    transform()->localRotationZ = 0;
    if (m_SpriteRender) {
        Tweens::Kill(m_SpriteRender->transform());
        m_SpriteRender->transform()->localRotationZ = 0;
    }
    if (Aura_Light) {
        Aura_Light->gameObject->SetActive(true);
        // Killed before the values are written, or a growth tween still running would overwrite
        // the scale.
        Tweens::Kill(Aura_Light);
        Aura_Light->localScale = {kAuraScale, kAuraScale, 1};
        Aura_Light->localPosition = kAuraRest;
    }
}

void RainbowItem::PlayColorBurst() {
    Transform* t = transform();
    if (m_SpriteRender) m_SpriteRender->transform()->localPosition = {0, 0, -2.5f};
    if (Aura_Light) {
        Aura_Light->DOScale(Aura_Light->localScale * 1.5f, 1);
        // The glow stays 0.1 behind the sprite at -2.5, the same distance as in kAuraRest.
        Aura_Light->localPosition = {0, 0, -2.4f};
    }
    t->localRotationZ = 0;
    Tweens::Kill(t);
    Sequence s = Tweens::Sequence();
    s.AppendInterval(0.1f).Append(t->DOScale(2, 0.2f).SetEase(Ease::OutQuad));
    for (int turn = 1; turn <= 5; ++turn)
        s.Append(t->DOLocalRotate(360.f * (float)turn, 0.3f, RotateMode::FastBeyond360).SetEase(Ease::Linear));
    s.Append(t->DOScale(0, 0.2f).SetEase(Ease::OutQuad));
    // Copied to a local so the callback does not need the piece itself.
    Transform* aura = Aura_Light;
    s.AppendCallback([aura] {
        if (aura) Tweens::Kill(aura);
    });
    // Ties the sequence to the transform, so the Kill above can find it if the burst is played
    // again.
    s.SetTarget(t);
}

void RainbowItem::Brust(Complete complete) {
    // the cell counts as filling until the colour burst is done, so the cascade waits for it
    Board* cell = m_Board;
    if (cell) cell->m_DropAnim = true;
    AbilityManager::Get()->Ability_Rainbow(cell, [cell, complete] {
        // Completion runs while the cell still counts as filling; clearing the flag first would
        // let the cascade move before the caller has finished.
        if (complete) complete();
        if (cell) cell->m_DropAnim = false;
    });
}

// CombineBrust's default branch relies on this list: a kind accepted here without a case of its
// own there gets the normal colour burst.
bool RainbowItem::CheckCombine(ItemType partner) {
    switch (partner) {
        case ItemType::Normal:
        case ItemType::Butterfly:
        case ItemType::Line_X:
        case ItemType::Line_Y:
        case ItemType::Line_C:
        case ItemType::Bomb:
        case ItemType::Rainbow:
        case ItemType::JellyBear:
        case ItemType::TimeBomb:
        case ItemType::Mystery:
        case ItemType::Chameleon:
        case ItemType::JellyMon:
        case ItemType::Key: return true;
        default: return false;
    }
}

void RainbowItem::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    AbilityManager* am = AbilityManager::Get();
    switch (partner) {
        case ItemType::Butterfly: am->Ability_RainbowButterfly(m_Board); break;
        case ItemType::Line_X:
        case ItemType::Line_Y: am->Ability_RainbowLine(m_Board); break;
        case ItemType::Line_C: am->Ability_RainbowCross(m_Board); break;
        case ItemType::Bomb: am->Ability_RainbowBomb(m_Board); break;
        // The ability takes over the completion, so this branch returns and must not reach
        // Co_Complete, which would complete a second time.
        case ItemType::Rainbow: am->Ability_RainbowRainbow(m_Board, std::move(complete)); return;
        default:
            if (partner != ItemType::None && CheckCombine(partner)) {
                am->Ability_RainbowNormal(m_Board, std::move(complete));
                return;
            }
            if (complete) complete();
            return;
    }
    // The butterfly, line, cross and bomb abilities take no callback, so completion follows on the
    // next frame.
    StartCoroutine(Co_Complete(std::move(complete)));
}

Routine RainbowItem::Co_Complete(Complete complete) {
    co_await NextFrame{};
    if (complete) complete();
}

// A bomb partner reports Rainbow and Rainbow_Bomb, while an ordinary partner reports Rainbow
// alone.
void RainbowItem::MissionApply() {
    SpecialGoals::Report(this, MissionKind::Rainbow, SpecialGoals::RainbowExtra(m_Conbinetype));
}
