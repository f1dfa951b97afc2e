/*
 * Holds a truck's own copy of its grade data beside the widgets that display it, so an empty truck
 * is simply one without m_Item.
 */
#pragma once
#include <optional>

#include "core/tables/FoodTruckinfo.h"
#include "engine/Behaviour.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine
class WidgetAnimator;

// One truck picture: the garage's trucks, the best-truck display and the popups' pictures.
class CarPortTruck : public engine::Behaviour {
public:
    std::optional<FoodTruckinfo> m_Item;
    engine::UISprite* m_sprIcon = nullptr;
    bool m_isMyTruck = false;
    // Set while the truck is carried, so that TruckAt passes over it.
    bool m_isFoodTruckMove = false;
    WidgetAnimator* ani = nullptr;
    // For trucks on the field, equals truckindex in the saved entry.
    int index = 0;
    engine::UILabel* gradetxt = nullptr;

    int grade() const { return m_Item ? m_Item->grade : -1; }
    void SetInfo(const FoodTruckinfo* iteminfo, bool useFixelPerfect);
    void CalculateTruck();
    void FoodTruckCombine();
    void StopTruck();
    void IdleTruck();
    void MoveTruck();
    void UpdateCursor();
    void SetAnimatorBool(const char* name);
};
