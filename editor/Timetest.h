#pragma once
#include <string>

#include "engine/Behaviour.h"

// A test component of the makers: logs the device's local time-zone name when its scene starts.
class Timetest : public engine::Behaviour {
public:
    void Start() override;
    static std::string ZoneName();
};
