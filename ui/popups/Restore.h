#pragma once
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// The coin shop's remove-ads row.
class Restore : public engine::Behaviour {
public:
    engine::GameObject* m_restorebg = nullptr;  // the "owned" mark
    int itemindex = 1;
    engine::UILabel* pricetxt = nullptr;
};
