/*
 * Sets off its blast at once and holds back only the completion, through a coroutine on the piece.
 */
#include "match/pieces/BonusBombItem.h"

#include "match/abilities/AbilityManager.h"

void BonusBombItem::Brust(Complete complete) {
    AbilityManager::Get()->Ability_BonusBomb(m_Board, 1);
    StartCoroutine(Co_Brust(std::move(complete)));
}

engine::Routine BonusBombItem::Co_Brust(Complete complete) {
    co_await engine::WaitForSeconds{0.3f};
    if (complete) complete();
}
