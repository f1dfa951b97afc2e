/*
 * Looks for the first time bomb in board order whose value has run down to zero or below, and
 * records it with the mission manager.
 */
#include "match/steps/TimeBombStep.h"

#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"

void TimeBombStep::Step_Play() {
    if (SpecialItmeStep_Before()) return;
    board = nullptr;
    if (MatchMgr->LiveCount(ItemType::TimeBomb) > 0) {
        for (Board* b : MatchMgr->m_ListBoard)
            if (b->m_Item && b->m_Item->m_ItemType == ItemType::TimeBomb && b->m_Item->m_Value <= 0) {
                board = b;
                break;
            }
        // The stage does not fail here; the step still goes on to IceCream.
        if (board && MissionMgr) {
            MissionMgr->IsTimeBombOver = true;
            MissionMgr->TimeBombOver = board->m_Item;
        }
    }
    SetStep(StepType::IceCream);
}
