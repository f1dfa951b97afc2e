/*
 * Fires the column ability alone, or a combined one for a line or butterfly partner. The stored
 * partner outlives the burst call so that MissionApply can name the combination.
 */
#include "match/pieces/LineYItem.h"

#include "match/abilities/AbilityManager.h"
#include "match/pieces/SpecialGoals.h"

void LineYItem::Brust(Complete complete) {
    AbilityManager::Get()->Ability_LineY(m_Board, m_Color);
    if (complete) complete();
}

bool LineYItem::CheckCombine(ItemType partner) {
    return partner == ItemType::Butterfly || partner == ItemType::Line_X || partner == ItemType::Line_Y;
}

void LineYItem::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    if (partner == ItemType::Butterfly) {
        AbilityManager::Get()->Ability_LineYButterfly();
        if (complete) complete();
        return;
    }
    // Row and column partners share one ability, so the order of the two pieces' kinds makes no
    // difference here.
    if (partner == ItemType::Line_X || partner == ItemType::Line_Y) {
        AbilityManager::Get()->Ability_LineLine(m_Color);
        StartCoroutine(Co_Complete(std::move(complete)));
        return;
    }
    if (complete) complete();
}

engine::Routine LineYItem::Co_Complete(Complete complete) {
    co_await engine::NextFrame{};
    if (complete) complete();
}

// Either line partner reports Line and Line_Line; a butterfly partner reports Line only.
void LineYItem::MissionApply() { SpecialGoals::Report(this, MissionKind::Line, SpecialGoals::LineExtra(m_Conbinetype)); }
