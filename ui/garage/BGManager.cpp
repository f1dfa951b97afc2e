#include "ui/garage/BGManager.h"

#include "engine/Log.h"
#include "ui/garage/CarPortManager.h"
#include "ui/garage/CursorManager.h"

void BGManager::OnClick() {
    // a carried truck goes back to the field rather than staying hidden
    if (m_carportManager && m_carportManager->Carried() && !m_carportManager->mergePending())
        m_carportManager->CursorTruckDrop();
    if (m_cursorManager) m_cursorManager->m_Item.reset();
    CursorManager::Clear();
    engine::Log::Info("BG Click:::::::::::::::::");
}
