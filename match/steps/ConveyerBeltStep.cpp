/*
 * Runs the belts through one cycle of set up, move and stop. MoveCnt counts the moves still
 * running, and Step_Process stops the belts and passes on to Chameleon once it reaches zero.
 */
#include "match/steps/ConveyerBeltStep.h"

#include "match/board/Board.h"
#include "match/panels/Panel.h"
#include "match/stage/MatchManager.h"
#include "match/steps/IConveyerBelt.h"

std::vector<IConveyerBelt*> ConveyerBeltStep::Belts() const {
    std::vector<IConveyerBelt*> out;
    // Panels that do not implement the belt interface are left out.
    for (Panel* p : Board::m_ListConveyerBeltPanel)
        if (auto* belt = dynamic_cast<IConveyerBelt*>(p)) out.push_back(belt);
    return out;
}

void ConveyerBeltStep::Step_Play() {
    auto belts = Belts();
    if (belts.empty()) return SetStep(StepType::Chameleon);
    // All belts are set up before the first one moves.
    for (IConveyerBelt* b : belts) b->ConveyerBeltInItSetting();
    MoveCnt = 0;
    int serial = MatchMgr->StageSerial();
    MatchManager* mm = MatchMgr;
    for (IConveyerBelt* b : belts) {
        ++MoveCnt;
        b->ConveyerBeltMove([this, mm, serial] {
            if (mm->StageSerial() == serial) --MoveCnt;
        });
    }
}

void ConveyerBeltStep::Step_Process() {
    if (MoveCnt > 0) return;
    for (IConveyerBelt* b : Belts()) b->ConveyerBeltStop();
    SetStep(StepType::Chameleon);
}
