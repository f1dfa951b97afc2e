#pragma once
#include "engine/Behaviour.h"

class WorldMapUI;

// Sits on the coin-flight object: the end of its clip starts the count-up (the shop's own
// while the shop is open).
class dailyrewardgoldani : public engine::Behaviour {
public:
    WorldMapUI* m_worldmap = nullptr;
    void rewardgoldaniend();
};
