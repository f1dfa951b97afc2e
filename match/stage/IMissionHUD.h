#pragma once
#include <functional>
#include <vector>

#include "core/MissionInfo.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// The stage HUD calls the goal logic makes (UI_ThreeMatch implements them). MissionManager
// works without a HUD: the shown counters then follow the logical ones at once.
class IMissionHUD {
public:
    virtual ~IMissionHUD() = default;

    virtual void MoveLimitSetting(int movesLeft) = 0;
    virtual void ScoreUIInit() = 0;
    virtual void MissionInit(const std::vector<MissionInfo>& shown) = 0;
    virtual void MissionUpdate(int slot, const MissionInfo& shown) = 0;
    // The flight of a copy of target to goal slot `slot`; MissionManager runs it as its own
    // routine. The routine calls arrival once when the copy lands.
    virtual engine::Routine GetMissionItemAnim(engine::GameObject* target, int slot, MissionKind kind, int sequence,
                                               bool scale, std::function<void()> arrival) = 0;
    virtual void MoveWarning() = 0;
    virtual void DoTimeMachineUIAnim() = 0;
    virtual void StopTimeMachineUIAnim() = 0;
};
