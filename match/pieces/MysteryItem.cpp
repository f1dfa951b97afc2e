/*
 * Refuses partners, and when consumed completes immediately without starting an ability.
 */
#include "match/pieces/MysteryItem.h"

bool MysteryItem::CheckCombine(ItemType /*partner*/) { return false; }

void MysteryItem::CombineBrust(ItemType partner, Complete complete) {
    m_Conbinetype = partner;
    if (complete) complete();
}
