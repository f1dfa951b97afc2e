#pragma once
#include "match/panels/Panel.h"

// The source the ice cream spreads from; never hit, never goes. Its swirl turns while it is out.
class IceCreamCreatorPanel : public Panel {
public:
    static inline int m_Count = 0;  // active objects
    static constexpr float rotate_speed = 150;  // degrees per second, clockwise

    void OnEnable() override { ++m_Count; }
    void OnDisable() override { --m_Count; }
    void Update() override;
};
