#pragma once
#include "core/BaseRestore.h"

// Hands its object back RestoreTime seconds after each activation.
class EffectRestore : public BaseRestore {
public:
    float RestoreTime = 1;
    void OnEnable() override;
};
