/*
 * Hands its blasts to the ability manager, chosen by the swap partner if there is one, and keeps
 * that partner for the extra in the goal report.
 */
#include "match/pieces/BombItem.h"

#include "match/abilities/AbilityManager.h"
#include "match/pieces/SpecialGoals.h"

void BombItem::Brust(Complete complete) { AbilityManager::Get()->Ability_Bomb(m_Board, this, 1, std::move(complete)); }

bool BombItem::CheckCombine(ItemType partner) {
    // Keep these kinds in step with the cases of CombineBrust: one accepted here but absent there
    // would complete without a blast.
    return partner == ItemType::Butterfly || partner == ItemType::Line_X || partner == ItemType::Line_Y ||
           partner == ItemType::Line_C || partner == ItemType::Bomb;
}

void BombItem::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    auto* am = AbilityManager::Get();
    switch (partner) {
        case ItemType::Butterfly:
            // This ability takes no callback, so completion is signalled right after it starts.
            am->Ability_BombButterfly(m_Board);
            if (complete) complete();
            return;
        case ItemType::Line_X:
        case ItemType::Line_Y: am->Ability_BombLine(m_Color, std::move(complete)); return;
        case ItemType::Line_C: am->Ability_BombCross(m_Color, std::move(complete)); return;
        case ItemType::Bomb: am->Ability_BombBomb(m_Board, 3, std::move(complete)); return;
        default:
            if (complete) complete();
    }
}

void BombItem::MissionApply() { SpecialGoals::Report(this, MissionKind::Bomb, SpecialGoals::BombExtra(m_Conbinetype)); }
