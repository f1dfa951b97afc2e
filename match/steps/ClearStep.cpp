/*
 * Starts bonus time, but only if the stage is still Playing.
 */
#include "match/steps/ClearStep.h"

#include "match/stage/MatchManager.h"

void ClearStep::Step_Play() {
    if (MatchMgr->m_MatchState == MatchState::Playing) MatchMgr->SetMatchState(MatchState::BonusTime);
}
