/*
 * Runs the idle phase between moves: Step_Init rearms the first-wait display, Step_Play handles it
 * once, and Step_Process advances two independent timers, for the hint and the arrows.
 */
#include "match/steps/WaitStep.h"

#include "engine/Time.h"
#include "match/board/GravityDisplayer.h"
#include "match/stage/MatchManager.h"

void WaitStep::Step_Init() {
    focuscheck = true;
    hinttime = 0;
    GravityShowTime = 0;
}

void WaitStep::Step_Play() {
    if (MatchMgr->ShufflingCheck()) SetStep(StepType::Shuffling);
    if (focuscheck) {
        focuscheck = false;
        MatchMgr->FocusShow();
        MatchMgr->ShowGravity();
    } else {
        GravityShowTime = 0;
    }
    hinttime = 0;
}

void WaitStep::Step_Process() {
    // The hint timer pauses here rather than resetting, so idle seconds counted before a focus or
    // switch still count afterwards.
    if (!MatchMgr->m_IsFocus && !MatchMgr->isSwitching) {
        hinttime += engine::Time::deltaTime;
        if (hinttime > HintDelay) {
            hinttime = 0;
            MatchMgr->HintOffer();
        }
    }
    GravityShowTime += engine::Time::deltaTime;
    if (GravityShowTime > GravityRepeat && !GravityDisplayer::useDefaultGravity) {
        GravityShowTime = 0;
        MatchMgr->ShowGravity();
    }
}
