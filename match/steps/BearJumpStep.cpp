/*
 * Swaps each bear with the piece in the cell that GetDropBoard gives, or turns it into an ordinary
 * piece where it has reached the way out. The board links change at once and the tweens only catch
 * up with them. JumpCnt holds the number of swaps still moving, and Step_Process goes on to
 * BearSpawn when none is left.
 */
#include "match/steps/BearJumpStep.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"

void BearJumpStep::Step_Init() {
    JumpCnt = 0;
    Bears.clear();
    board = top_board = nullptr;
}

void BearJumpStep::ReplaceBear(Board* cell) {
    if (!cell->m_Item || cell->m_Item->m_ItemType != ItemType::JellyBear) return;
    // Read before GenItem puts a new piece on the cell, so that piece keeps the bear's colour.
    ColorType color = cell->m_Item->m_Color;
    cell->GenItem(ItemType::Normal, color, 0, false, false, false);
    cell->m_MatchingCheck = true;
    if (auto* s = SoundManager::Instance()) s->PlayEffect("bear_goal");
}

void BearJumpStep::ReplaceBear(MatchManager* mm) {
    for (Board* b : mm->m_ListBoard) ReplaceBear(b);
}

void BearJumpStep::Step_Play() {
    Bears.clear();
    JumpCnt = 0;
    const bool bearGoalLeft = MissionMgr && MissionMgr->GetMissionLeftCnt(MissionType::Bear, MissionKind::Bear) > 0;
    // With the goal met all bears are replaced and none jumps; JumpCnt is still 0, so the next
    // Step_Process moves on.
    if (MatchMgr->m_CSD.isBearMission && !bearGoalLeft && MatchMgr->LiveCount(ItemType::JellyBear) >= 1) {
        ReplaceBear(MatchMgr);
        return;
    }
    for (Board* b : MatchMgr->m_ListBoard) {
        Item* bear = b->m_Item;
        if (!bear || bear->m_ItemType != ItemType::JellyBear || !b->IsPanelItemDrop()) continue;
        board = b;
        top_board = b->GetDropBoard();
        // No cell to jump to, or a warp exit, means the bear has arrived. On a conveyor belt it
        // stays a bear.
        if (!top_board || b->m_IsWarpOutBoard) {
            if (!b->m_IsConveyerBeltBoard) ReplaceBear(b);
            continue;
        }
        Item* other = top_board->m_Item;
        if (!other || other->m_ItemType == ItemType::JellyBear || !top_board->IsPanelItemDrop()) continue;
        // A bear that just jumped may sit in a cell this loop has yet to visit; without the list
        // it would jump twice in one step.
        if (std::find(Bears.begin(), Bears.end(), bear) != Bears.end()) continue;
        Bears.push_back(bear);
        ++JumpCnt;
        Jump(b, top_board);
    }
}

void BearJumpStep::Jump(Board* bearCell, Board* exitCell) {
    if (auto* s = SoundManager::Instance()) s->PlayEffect("bear_jump");
    Item* bear = bearCell->m_Item;
    Item* other = exitCell->m_Item;
    // Both cells and both pieces must be relinked together, or a piece would name a cell that
    // holds another.
    bearCell->m_Item = other;
    exitCell->m_Item = bear;
    other->m_Board = bearCell;
    bear->m_Board = exitCell;
    auto* bt = bear->transform();
    auto* ot = other->transform();
    // Smaller z lies in front, so the bear passes over the other piece. The move targets keep each
    // piece's current z.
    bt->localPosition.z = exitCell->transform()->localPosition.z - 0.3f;
    engine::Vector3 bearTo = exitCell->GetBoardPos(), otherTo = bearCell->GetBoardPos();
    bearTo.z = bt->position().z;
    otherTo.z = ot->position().z;

    MatchManager* mm = MatchMgr;
    const int serial = mm->StageSerial();
    const uint64_t bearUse = bear->UseSerial(), otherUse = other->UseSerial();
    auto height = engine::Tweens::Sequence();
    height.Append(bt->DOScaleY(0.8f, 0.1f).SetEase(engine::Ease::InQuart));
    height.Append(bt->DOScaleY(1.1f, 0.3f).SetEase(engine::Ease::OutQuart));
    height.Append(bt->DOScaleY(1.f, 0.1f).SetEase(engine::Ease::InQuart));
    auto seq = engine::Tweens::Sequence();
    seq.SetTarget(bt);
    // The three stretches last 0.1 + 0.3 + 0.1 seconds, the same 0.5 as the moves.
    seq.Insert(0, height);
    seq.Insert(0, ot->DOMove(otherTo, 0.5f).SetEase(engine::Ease::OutQuart));
    seq.Insert(0, bt->DOMove(bearTo, 0.5f).SetEase(engine::Ease::InOutBack));
    seq.Insert(0.1f, bt->DOScaleX(0.9f, 0.1f).SetEase(engine::Ease::OutQuart));
    seq.Insert(0.4f, bt->DOScaleX(1.f, 0.1f).SetEase(engine::Ease::OutQuart));
    auto done = Once([this, mm, serial, bear, other, bearUse, otherUse, bearCell, exitCell] {
        // Step_Init has already zeroed JumpCnt for a new stage, so a late completion must not
        // lower it.
        if (mm->StageSerial() != serial) return;
        // A piece put to another use meanwhile leaves the cells unmarked, but JumpCnt still drops
        // below, or the step would never end.
        if (bear->IsSameUse(bearUse) && other->IsSameUse(otherUse)) {
            bearCell->m_MatchingCheck = true;
            exitCell->m_MatchingCheck = true;
        }
        --JumpCnt;
    });
    // Hooked to the kill as well, so an interrupted jump is still counted off; Once keeps it from
    // counting twice.
    seq.OnComplete(done).OnKill(done);
}

void BearJumpStep::Step_Process() {
    if (JumpCnt <= 0) SetStep(StepType::BearSpawn);
}
