/*
 * Runs the cross ability for a plain burst and picks a combined ability by the partner's kind. The
 * partner is stored in m_Conbinetype, from which MissionApply later derives the extra goal.
 */
#include "match/pieces/LineCItem.h"

#include "match/abilities/AbilityManager.h"
#include "match/pieces/SpecialGoals.h"

void LineCItem::Brust(Complete complete) {
    AbilityManager::Get()->Ability_Cross(m_Board, m_Color);
    if (complete) complete();
}

bool LineCItem::CheckCombine(ItemType partner) {
    return partner == ItemType::Butterfly || partner == ItemType::Line_X || partner == ItemType::Line_Y ||
           partner == ItemType::Line_C;
}

void LineCItem::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    if (partner == ItemType::Butterfly) {
        AbilityManager::Get()->Ability_CrossButterfly();
        if (complete) complete();
        return;
    }
    if (CheckCombine(partner)) {
        AbilityManager::Get()->Ability_CrossLine(m_Color);
        // Completion waits one frame here, while the butterfly branch completes before it returns.
        StartCoroutine(Co_Complete(std::move(complete)));
        return;
    }
    if (complete) complete();
}

engine::Routine LineCItem::Co_Complete(Complete complete) {
    co_await engine::NextFrame{};
    if (complete) complete();
}

// A Line_X partner reports Cross and Cross_Line; a butterfly adds nothing to Cross.
void LineCItem::MissionApply() { SpecialGoals::Report(this, MissionKind::Cross, SpecialGoals::CrossExtra(m_Conbinetype)); }
