#pragma once
#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"

class CarPortTruck;

// The touch area of a garage truck: pressing it picks the truck up.
class TruckScript : public engine::Behaviour, public engine::IPointerHandler {
public:
    CarPortTruck* m_carporttruck = nullptr;
    int m_carporttruckindex = 0;
    int Gettruckindex() const;
    void OnPress(bool pressed) override;
};
