/*
 * Holds input back while the opened box stands outside the list for showTime seconds, then asks
 * for popup 9 and puts the box back hidden. Awake records the parent, position and depth that
 * GoHome restores.
 */
#include "ui/screens/OpenGoldBox.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/UISprite.h"
#include "ui/screens/StageItemManager.h"

namespace {
void SetTouch(bool on) {
    if (GameManager::Instance) GameManager::Instance->m_isTouch = on;
}
}  // namespace

void OpenGoldBox::Awake() {
    m_Home = transform()->parent();
    m_HomePos = transform()->localPosition;
    if (auto* s = GetComponent<engine::UISprite>()) m_HomeDepth = s->depth;
}

void OpenGoldBox::Begin() {
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect("buy");
    StartCoroutine(popupdisplay());
}

engine::Routine OpenGoldBox::popupdisplay() {
    m_Showing = true;
    SetTouch(false);
    auto* list = StageItemManager::Instance;
    if (list && list->transform()->parent()) transform()->SetParent(list->transform()->parent(), true);
    if (auto* s = GetComponent<engine::UISprite>()) s->depth = 5;
    co_await engine::WaitForSeconds{showTime};
    // The list may have gone or been replaced during the wait, so the old pointer is compared with
    // Instance before it is used.
    if (list && list == StageItemManager::Instance && list->hooks.popupPush) list->hooks.popupPush(9);
    SetTouch(true);
    m_Showing = false;
    GoHome();
}

void OpenGoldBox::GoHome() {
    // The parent goes back first, because m_HomePos is a local position and only holds under
    // m_Home.
    if (m_Home && transform()->parent() != m_Home) transform()->SetParent(m_Home, false);
    transform()->localPosition = m_HomePos;
    if (auto* s = GetComponent<engine::UISprite>()) s->depth = m_HomeDepth;
    gameObject->SetActive(false);
}
