/*
 * Sets off its ability and completes without waiting for it.
 */
#include "match/pieces/BonusCrossItem.h"

#include "match/abilities/AbilityManager.h"

void BonusCrossItem::Brust(Complete complete) {
    AbilityManager::Get()->Ability_BonusCross(m_Board);
    if (complete) complete();
}
