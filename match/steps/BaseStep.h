#pragma once
#include <functional>
#include <memory>

#include "match/steps/StepType.h"

class MatchManager;
class MissionManager;

// Base of the steps of the turn step machine. The stage controller makes one of each step
// when the game scene starts, resets them at every stage start (Step_Init), enters one when it
// becomes current (Step_Play, which may hand over at once) and runs the current one every
// frame (Step_Process).
class BaseStep {
public:
    BaseStep(MatchManager* matchMgr, MissionManager* missionMgr) : MatchMgr(matchMgr), MissionMgr(missionMgr) {}
    virtual ~BaseStep() = default;

    MatchManager* MatchMgr = nullptr;
    MissionManager* MissionMgr = nullptr;

    // set by the bookkeeping of a player move, cleared by the Mission step: the per-move
    // steps run only while it is set, so once per move
    static inline bool isItemStep = false;

    virtual void Step_Init() {}
    virtual void Step_Play() {}
    virtual void Step_Process() {}

    // The gate of the per-move chain: false (go on) after a player move. Otherwise bears are
    // replaced once no bear goal is left, the chain jumps to Mission, and it is true.
    bool SpecialItmeStep_Before();
    void SpecialItemStep_After();
    // food resting on a food exit is collected
    void CheckFood();
    // each ring panel takes one matching ordinary piece from the cells that feed it
    void CheckRing();

protected:
    void SetStep(StepType step);
    // a completion that runs at most once, whether its tween completes or is killed
    static std::function<void()> Once(std::function<void()> fn) {
        auto done = std::make_shared<bool>(false);
        return [done, fn = std::move(fn)] {
            if (*done) return;
            *done = true;
            fn();
        };
    }
};
