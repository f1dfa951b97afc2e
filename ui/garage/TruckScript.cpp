#include "ui/garage/TruckScript.h"

#include "core/GameManager.h"
#include "ui/garage/CarPortTruck.h"
#include "ui/garage/CursorManager.h"

int TruckScript::Gettruckindex() const { return m_carporttruck ? m_carporttruck->index : -1; }

void TruckScript::OnPress(bool pressed) {
    auto* gm = GameManager::Instance;
    if (!pressed || !m_carporttruck || (gm && !gm->m_isTouch)) return;
    // a press while nothing is carried picks this truck up; the release drops it
    if (CursorManager::instance && !CursorManager::instance->carrying()) m_carporttruck->CalculateTruck();
}
