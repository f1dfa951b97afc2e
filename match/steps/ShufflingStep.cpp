/*
 * Hands the reshuffle to the match state Shuffling on entry.
 */
#include "match/steps/ShufflingStep.h"

#include "match/stage/MatchManager.h"

void ShufflingStep::Step_Play() { MatchMgr->SetMatchState(MatchState::Shuffling); }
