#pragma once
#include "engine/Behaviour.h"

// Base of the components that hand their pooled object back by themselves after a time.
class BaseRestore : public engine::Behaviour {
public:
    BaseRestore();
    // hand the object back after time seconds (replacing any pending return)
    void SetRestoreTime(float time);
    // hand the object back now; also the name of the delayed call
    virtual void Restore();
};
