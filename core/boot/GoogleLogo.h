#pragma once
#include "engine/Behaviour.h"

// The boot scene: the intro movie on white, then the logo scene after 2 s of real time.
class GoogleLogo : public engine::Behaviour {
public:
    float Starttime = 0;
    void Start() override;
    void Update() override;

private:
    bool m_Loading = false;
};
