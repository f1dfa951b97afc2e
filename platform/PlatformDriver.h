#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

// The stand-ins' main-thread loop: answers of the outside services are never given inside
// the call that asked for them but posted here and delivered from a later frame, on
// unscaled time (a covered or slowed game still gets them). It lives on an object kept
// across scene loads, made on first use.
class PlatformDriver : public engine::Behaviour {
public:
    // the driver, made when missing (null only without a scene to put it in)
    static PlatformDriver* Get();
    // delivers fn after `seconds` of unscaled time, at the earliest on the next frame
    static void Post(double seconds, std::function<void()> fn);
    // the driver's own object: the stand-ins hang their views under it
    static engine::GameObject* Root();

    void Update() override;
    void OnDestroy() override;

private:
    struct Posted {
        double due;
        uint64_t order;
        int64_t frame;  // posted in this frame: delivered from the next one on
        std::function<void()> fn;
    };
    std::vector<Posted> m_Posted;
    uint64_t m_Order = 0;
    double m_Now = 0;
};
