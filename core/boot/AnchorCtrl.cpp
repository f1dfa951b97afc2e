/*
 * Applies the offset once at start, so a later change of AdsFreeChk does not move the widget;
 * without a GameManager the ads count as not removed.
 */
#include "core/boot/AnchorCtrl.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/UIAnchor.h"

void AnchorCtrl::Start() {
    auto* anchor = GetComponent<engine::UIAnchor>();
    if (!anchor) return;
    bool adsFree = GameManager::Instance && GameManager::Instance->m_GameData.AdsFreeChk;
    anchor->relativeOffset = adsFree ? engine::Vector2{0, 0} : engine::Vector2{0, -0.014f};
}
