/*
 * Shifts the object down on enabling: a 100-unit banner gives y -100; with ads removed or no
 * height callback, 0.
 */
#include "ui/screens/AdsHightController.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void AdsHightController::OnEnable() {
    auto* gm = GameManager::Instance;
    bool adsFree = gm && gm->m_GameData.AdsFreeChk;
    float h = !adsFree && bannerHeight ? bannerHeight() : 0;
    transform()->localPosition = {0, -h, 0};
}
