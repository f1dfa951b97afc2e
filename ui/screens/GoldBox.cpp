#include "ui/screens/GoldBox.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/UISprite.h"
#include "ui/screens/OpenGoldBox.h"
#include "ui/screens/StageItemManager.h"

namespace {
void SetTouch(bool on) {
    if (GameManager::Instance) GameManager::Instance->m_isTouch = on;
}
// where a box goes to be drawn outside the list's clipping: beside the list
engine::Transform* OutsideTheList() {
    auto* list = StageItemManager::Instance;
    return list ? list->transform()->parent() : nullptr;
}
}  // namespace

void GoldBox::Awake() { Remember(); }

void GoldBox::Remember() {
    // its place on the button, taken before it first moves (it may be shown before it wakes)
    if (m_Home) return;
    m_Home = transform()->parent();
    m_HomePos = transform()->localPosition;
    m_HomeScale = transform()->localScale;
    if (auto* s = GetComponent<engine::UISprite>()) m_HomeDepth = s->depth;
}

void GoldBox::GoHome() {
    Remember();
    engine::Transform* t = transform();
    t->DOKill();
    m_Opening = false;
    if (m_Home && t->parent() != m_Home) t->SetParent(m_Home, false);
    t->localPosition = m_HomePos;
    t->localScale = m_HomeScale;
    if (auto* s = GetComponent<engine::UISprite>()) {
        s->depth = m_HomeDepth;
        s->SetEnabled(true);
    }
}

void GoldBox::Show(bool on) {
    GoHome();
    gameObject->SetActive(on);
}

void GoldBox::openAniSetting() {
    Remember();
    SetTouch(false);
    engine::Transform* t = transform();
    if (engine::Transform* outside = OutsideTheList()) t->SetParent(outside, true);
    if (auto* s = GetComponent<engine::UISprite>()) s->depth = 5;
    m_Opening = true;
    // the opening: the box swells and shakes, and at its end the lid is off
    engine::Sequence open = engine::Tweens::Sequence();
    open.Append(t->DOPunchScale({0.35f, 0.35f, 0}, openTime, 8, 0.6f))
        .Join(t->DOShakePosition(openTime, 4, 14, 90, true))
        .AppendCallback([this] { ChangeGoldBox(); })
        .SetTarget(t);
}

void GoldBox::ChangeGoldBox() {
    m_Opening = false;
    if (auto* s = GetComponent<engine::UISprite>()) s->SetEnabled(false);
    engine::Log::Info("ChangeGoldBox::::::::::::::::::");
    SetTouch(true);  // before the opened box holds input back for its own second
    if (OpenGoldBox) {
        OpenGoldBox->SetActive(true);
        if (auto* open = OpenGoldBox->GetComponent<::OpenGoldBox>()) open->Begin();
    }
    // the closed box waits hidden on its button for the next stage the button shows
    Show(false);
}
