#pragma once
#include "engine/Behaviour.h"

class WidgetAnimator;

// Sets its animator's "Win" flag when switched on.
class PlayAni : public engine::Behaviour {
public:
    WidgetAnimator* animator = nullptr;
    bool WinPlay = true;
    void OnEnable() override;
};
