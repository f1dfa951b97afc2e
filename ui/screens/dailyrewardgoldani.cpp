/*
 * Hands the clip's end to exactly one count-up; an open shop without a hook falls back to the
 * map's.
 */
#include "ui/screens/dailyrewardgoldani.h"

#include "ui/popups/Popup_Manager.h"
#include "ui/screens/WorldMapUI.h"

void dailyrewardgoldani::rewardgoldaniend() {
    auto* pm = Popup_Manager::instance;
    if (pm && pm->shopActive && pm->hooks.shopCountUp) {
        pm->hooks.shopCountUp();
        return;
    }
    if (m_worldmap) m_worldmap->AddMyGold();
}
