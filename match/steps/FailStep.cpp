/*
 * Turns the Fail step into the match state GameFail on entry.
 */
#include "match/steps/FailStep.h"

#include "match/stage/MatchManager.h"

void FailStep::Step_Play() { MatchMgr->SetMatchState(MatchState::GameFail); }
