/*
 * Fires the row ability alone, or a shared ability when combined with a line or butterfly.
 * CombineBrust records the partner first, because MissionApply reads it to choose the extra goal.
 */
#include "match/pieces/LineXItem.h"

#include "match/abilities/AbilityManager.h"
#include "match/pieces/SpecialGoals.h"

void LineXItem::Brust(Complete complete) {
    AbilityManager::Get()->Ability_LineX(m_Board, m_Color);
    if (complete) complete();
}

bool LineXItem::CheckCombine(ItemType partner) {
    return partner == ItemType::Butterfly || partner == ItemType::Line_X || partner == ItemType::Line_Y;
}

void LineXItem::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    if (partner == ItemType::Butterfly) {
        AbilityManager::Get()->Ability_LineXButterfly();
        if (complete) complete();
        return;
    }
    if (partner == ItemType::Line_X || partner == ItemType::Line_Y) {
        AbilityManager::Get()->Ability_LineLine(m_Color);
        // The caller hears of completion on the next frame, after the line ability has been
        // started.
        StartCoroutine(Co_Complete(std::move(complete)));
        return;
    }
    // A partner refused by CheckCombine, such as Line_C, starts no ability but must still
    // complete.
    if (complete) complete();
}

engine::Routine LineXItem::Co_Complete(Complete complete) {
    co_await engine::NextFrame{};
    if (complete) complete();
}

void LineXItem::MissionApply() { SpecialGoals::Report(this, MissionKind::Line, SpecialGoals::LineExtra(m_Conbinetype)); }
