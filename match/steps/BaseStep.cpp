/*
 * Gives the turn steps their shared actions: jumping to the Mission step, collecting food at the
 * exits and feeding the rings. The two collecting methods walk static lists on Board and skip
 * pieces that are still dropping or bursting, so a moving piece is left for a later call.
 */
#include "match/steps/BaseStep.h"

#include "match/board/Board.h"
#include "match/panels/Panel.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"
#include "match/steps/BearJumpStep.h"
#include "match/steps/IRingPanel.h"

void BaseStep::SetStep(StepType step) {
    if (MatchMgr) MatchMgr->SetStep(step);
}

bool BaseStep::SpecialItmeStep_Before() {
    if (isItemStep) return false;
    // Without a mission manager no bear goal counts as left, so bears on the board are replaced.
    bool bearGoalLeft = MissionMgr && MissionMgr->GetMissionLeftCnt(MissionType::Bear, MissionKind::Bear) > 0;
    if (!bearGoalLeft && MatchMgr && MatchMgr->LiveCount(ItemType::JellyBear) >= 1) BearJumpStep::ReplaceBear(MatchMgr);
    SetStep(StepType::Mission);
    return true;
}

void BaseStep::SpecialItemStep_After() { SetStep(StepType::Mission); }

namespace {
bool IsFood(const Item* it) {
    return it && (int)it->m_ItemType >= (int)ItemType::Misson_Food1 && (int)it->m_ItemType <= (int)ItemType::Misson_Food6;
}
}  // namespace

void BaseStep::CheckFood() {
    for (Panel* exit : Board::m_ListFoodArvPanel) {
        Board* b = exit ? exit->m_Board : nullptr;
        if (!b || !IsFood(b->m_Item) || b->m_DropAnim || b->m_ItemBrusting) continue;
        b->Take();
    }
}

void BaseStep::CheckRing() {
    // from the last to the first: a ring that goes removes itself from the list
    for (int i = (int)Board::m_ListRingPanel.size() - 1; i >= 0; --i) {
        // Brust may shrink the list by more than the current ring, so the index is tested again
        // before use.
        if (i >= (int)Board::m_ListRingPanel.size()) continue;
        Panel* ring = Board::m_ListRingPanel[i];
        Board* cell = ring ? ring->m_Board : nullptr;
        auto* colored = dynamic_cast<IRingPanel*>(ring);
        if (!cell || !colored) continue;
        const std::vector<Board*> sources = cell->Drops();
        for (int k = 0; k < (int)sources.size(); ++k) {
            Board* s = sources[k];
            if (!s || !s->m_Item || s->m_Item->m_ItemType != ItemType::Normal) continue;
            if (s->m_DropAnim || s->m_ItemBrusting) continue;
            if (s->m_Item->m_Color != colored->RingColor()) continue;
            // Set before Brust, and counted as a position in Drops(): 1 means the second feeding
            // cell.
            cell->SeleteDropIndex = k;
            ring->Brust(s, [cell, ring](bool, Panel*) {
                cell->m_IsRingBoard = false;
                std::erase(Board::m_ListRingPanel, ring);
            });
            // One piece per ring and call, even if several feeding cells match.
            break;
        }
    }
}
