#pragma once
#include <functional>

#include "engine/Behaviour.h"

// Moves its part of the HUD down by the height of the top banner when it is switched on
// (not when ads are removed).
class AdsHightController : public engine::Behaviour {
public:
    // the top banner's height in UI units, from the ad manager (none: 0)
    static inline std::function<float()> bannerHeight;

    void OnEnable() override;
};
