/*
 * Picks the step that follows the per-move events; the first test that holds decides, so their
 * order matters.
 */
#include "match/steps/MissionStep.h"

#include "match/board/Board.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"

void MissionStep::Step_Play() {
    isItemStep = false;
    for (Board* b : MatchMgr->m_ListBoard)
        if (b->m_MatchingCheck) {
            SetStep(StepType::Matching);
            return;
        }
    // Tested before failure, so a stage that meets both conditions is cleared.
    if (MissionMgr && MissionMgr->CheckMissionClear()) {
        SetStep(StepType::Clear);
        return;
    }
    if (MissionMgr && MissionMgr->CheckMissionFail()) {
        MatchManager* mm = MatchMgr;
        int serial = mm->StageSerial();
        // Mission stays the current step until the animation calls back.
        MissionMgr->MissionFailAnimation([mm, serial] {
            if (mm->StageSerial() == serial) mm->SetStep(StepType::Fail);
        });
        return;
    }
    SetStep(StepType::Wait);
}
