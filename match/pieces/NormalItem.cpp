/*
 * Handles the ordinary piece's score, burst effect, consumption in a combination and colour goal.
 * Brust and CombineBrust run as coroutines that call complete before their first wait, so the
 * caller is not held for the extra frame.
 */
#include "match/pieces/NormalItem.h"

#include "core/MissionType.h"
#include "core/SoundManager.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/IMatchStage.h"
#include "match/stage/MissionManager.h"

int NormalItem::GetDestoryScore(bool combo) {
    if (!m_BrustScore) return 0;
    IMatchStage* stage = Stage();
    // A score of 60 at combo count 3 gives 180; a combo without a stage gives 0.
    return combo ? DestoryScore * (stage ? stage->GetComboCnt() : 0) : DestoryScore;
}

void NormalItem::Brust(Complete complete) { StartCoroutine(Co_Brust(std::move(complete))); }

engine::Routine NormalItem::Co_Brust(Complete complete) {
    if (m_BrustEffect) {
        // the rainbow's spark showed this piece's effect already
        m_isRainbowBurst = false;
        if (auto* fx = EffectManager::Instance) fx->PieceEffect(m_Board ? m_Board->GetBoardPos() : transform()->position(), m_Color);
    }
    if (m_BrustSound)
        if (auto* sound = SoundManager::Instance()) sound->PlayEffect("combo1");
    if (complete) complete();
    co_await engine::NextFrame{};
}

bool NormalItem::CheckCombine(ItemType /*partner*/) { return false; }

// Being consumed shows no effect and plays no sound; the partner is only recorded.
void NormalItem::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    StartCoroutine(Co_CombineBrust(std::move(complete)));
}

engine::Routine NormalItem::Co_CombineBrust(Complete complete) {
    if (complete) complete();
    co_await engine::NextFrame{};
}

void NormalItem::MissionApply() {
    if (m_MissionApplied) return;
    // Marked before the range check, so a piece whose colour lies outside 1 to 6 counts as
    // reported though no goal is sent.
    m_MissionApplied = true;
    int c = (int)m_Color;
    if (c < 1 || c > 6) return;
    // the goal kinds Red .. Orange share the colours' values
    if (MissionManager::Instance) MissionManager::Instance->MissionApply(gameObject, MissionType::OrderN, (MissionKind)c);
}

// Plays the effect regardless of m_BrustEffect, at the cell or, without one, at the piece itself.
void NormalItem::RainbowBurstEffect() {
    if (auto* fx = EffectManager::Instance) fx->PieceEffect(m_Board ? m_Board->GetBoardPos() : transform()->position(), m_Color);
}
