/*
 * Sends goals to the mission manager and maps a partner's kind to a combination goal. Both report
 * methods share the piece's m_MissionApplied flag, so whichever runs first blocks the other.
 */
#include "match/pieces/SpecialGoals.h"

#include "match/pieces/Item.h"
#include "match/stage/MissionManager.h"

void SpecialGoals::Report(Item* piece, MissionKind base, MissionKind extra) {
    if (piece->m_MissionApplied) return;
    // Set before the manager is looked up, so a report made without one is spent, not postponed.
    piece->m_MissionApplied = true;
    auto* mm = MissionManager::Instance;
    if (!mm) return;
    mm->MissionApply(piece->gameObject, MissionType::OrderS, base);
    // None means no combination goal, and then a single report is sent.
    if (extra != MissionKind::None) mm->MissionApply(piece->gameObject, MissionType::OrderS, extra);
}

void SpecialGoals::ReportOnce(Item* piece, MissionType type, MissionKind kind) {
    if (piece->m_MissionApplied) return;
    piece->m_MissionApplied = true;
    if (auto* mm = MissionManager::Instance) mm->MissionApply(piece->gameObject, type, kind);
}

MissionKind SpecialGoals::LineExtra(ItemType p) {
    return p == ItemType::Line_X || p == ItemType::Line_Y ? MissionKind::Line_Line : MissionKind::None;
}

// Line_X and Line_Y count as the same partner; a butterfly gives None.
MissionKind SpecialGoals::CrossExtra(ItemType p) {
    if (p == ItemType::Line_X || p == ItemType::Line_Y) return MissionKind::Cross_Line;
    return p == ItemType::Line_C ? MissionKind::Cross_Cross : MissionKind::None;
}

// A rainbow partner gives None here; RainbowExtra names that pair from the rainbow's side.
MissionKind SpecialGoals::BombExtra(ItemType p) {
    if (p == ItemType::Line_X || p == ItemType::Line_Y) return MissionKind::Bomb_Line;
    if (p == ItemType::Line_C) return MissionKind::Bomb_Cross;
    return p == ItemType::Bomb ? MissionKind::Bomb_Bomb : MissionKind::None;
}

MissionKind SpecialGoals::RainbowExtra(ItemType p) {
    if (p == ItemType::Line_X || p == ItemType::Line_Y) return MissionKind::Rainbow_Line;
    if (p == ItemType::Line_C) return MissionKind::Rainbow_Cross;
    if (p == ItemType::Bomb) return MissionKind::Rainbow_Bomb;
    return p == ItemType::Rainbow ? MissionKind::Rainbow_Rainbow : MissionKind::None;
}
