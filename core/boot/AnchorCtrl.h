#pragma once
#include "engine/Behaviour.h"

// Moves an anchored widget down a little while the top banner shows (ads not removed).
class AnchorCtrl : public engine::Behaviour {
public:
    void Start() override;
};
