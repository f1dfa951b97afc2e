/*
 * Leaves the play state and the action to derived classes and keeps the loop flag itself, which
 * SetLoop cannot change while IsCantLoop is set.
 */
#pragma once
#include "engine/Behaviour.h"

// Base of the map's self-running animations.
class WorldObjectAnimation : public engine::Behaviour {
public:
    bool m_IsPlay = false;
    bool IsCantLoop = false;
    bool IsLoop = true;

    virtual bool IsPlay() const = 0;
    virtual void Actor() = 0;

    void SetLoop(bool isLoop) {
        if (!IsCantLoop) IsLoop = isLoop;
    }
    bool Active() const { return enabled(); }
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
};
