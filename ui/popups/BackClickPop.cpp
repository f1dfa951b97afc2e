/*
 * Answers whether a popup's buttons may act: its object must be active, touch allowed and no
 * closer on it mid-close.
 */
#include "ui/popups/BackClickPop.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "ui/popups/PopCloser.h"

bool BackClickPop::ButtonsLive() const {
    if (!gameObject->activeInHierarchy()) return false;
    if (GameManager::Instance && !GameManager::Instance->m_isTouch) return false;
    for (auto* closer : gameObject->GetComponents<PopCloser>())
        if (closer->isClosing()) return false;
    return true;
}
