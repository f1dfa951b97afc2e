/*
 * Puts at most one new bear on a start panel per visit, once enough visits have been counted.
 * Step_Play picks the cell and starts the grow tween, SpwanCnt holds the step while that runs, and
 * Step_Process moves on to Mission when the count is back at zero.
 */
#include "match/steps/BearSpawnStep.h"

#include "core/SoundManager.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/panels/Panel.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"

void BearSpawnStep::Step_Init() {
    SpwanCnt = 0;
    Bear_Interval = 0;
    List_PanelIndex.clear();
}

namespace {
bool IsSpecial(ItemType t) {
    return t == ItemType::Line_X || t == ItemType::Line_Y || t == ItemType::Line_C || t == ItemType::Bomb ||
           t == ItemType::Rainbow;
}
}  // namespace

void BearSpawnStep::Step_Play() {
    const Stage& s = MatchMgr->m_CSD;
    const bool noGoalLeft =
        s.isBearMission && (!MissionMgr || MissionMgr->GetMissionLeftCnt(MissionType::Bear, MissionKind::Bear) <= 0);
    if (Board::m_ListBearStartPanel.empty() || noGoalLeft ||
        MatchMgr->LiveCount(ItemType::JellyBear) >= s.Bear_MaxExist)
        return SpecialItemStep_After();
    // Visits turned away above do not count. With an interval of 3, two visits pass on and the
    // third tries to spawn; the counter restarts even if no start turns out usable.
    if (++Bear_Interval < s.Bear_Interval) return SpecialItemStep_After();
    Bear_Interval = 0;

    List_PanelIndex.clear();
    for (int i = 0; i < (int)Board::m_ListBearStartPanel.size(); ++i) List_PanelIndex.push_back(i);
    while (!List_PanelIndex.empty()) {
        int k = engine::Random::Range(0, (int)List_PanelIndex.size());
        Panel* start = Board::m_ListBearStartPanel[List_PanelIndex[k]];
        // A drawn index leaves the list, so a start is tried at most once and the loop ends.
        List_PanelIndex.erase(List_PanelIndex.begin() + k);
        Board* cell = start ? start->m_Board : nullptr;
        if (!cell || !cell->m_Item || cell->m_Item->m_ItemType == ItemType::JellyBear) continue;
        // A special piece is replaced only when its start is the last one drawn.
        if (IsSpecial(cell->m_Item->m_ItemType) && !List_PanelIndex.empty()) continue;
        Item* bear = cell->GenItem(ItemType::JellyBear, ColorType::Rnd, 0, false, false, false);
        if (!bear) continue;
        ++SpwanCnt;
        if (auto* snd = SoundManager::Instance()) snd->PlayEffect("bear_jump");
        MatchManager* mm = MatchMgr;
        const int serial = mm->StageSerial();
        bear->transform()->localScale = {0, 0, 1};
        // Completion and kill share this callback, so the count drops once either way; the raised
        // flag sends MissionStep back to Matching.
        auto done = Once([this, mm, serial, cell] {
            if (mm->StageSerial() != serial) return;
            cell->m_MatchingCheck = true;
            --SpwanCnt;
        });
        bear->transform()->DOScale(1.f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete(done).OnKill(done);
        break;
    }
}

void BearSpawnStep::Step_Process() {
    if (SpwanCnt <= 0) SetStep(StepType::Mission);
}
