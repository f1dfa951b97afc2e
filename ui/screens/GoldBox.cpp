#include "ui/screens/GoldBox.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UISprite.h"
#include "ui/screens/OpenGoldBox.h"
#include "ui/screens/StageItemManager.h"
#include "ui/widgets/AnimatorController.h"
#include "ui/widgets/WidgetAnimator.h"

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

std::shared_ptr<const AnimatorController> GoldBox::Controller() {
    using P = AnimatorController::Property;
    static std::shared_ptr<const AnimatorController> made = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimatorController::Layer base{"Base", "Idle", {}, {}};
        base.states.push_back({"Idle", 0, false, {}, {}});
        // the box swells and rocks before the lid comes off (no position track: the box
        // changes parents while it plays)
        base.states.push_back({"Open", kOpenTime, false,
                               {{P::Scale, AnimationCurve::Flat({{0, 1}, {0.12f, 1.3f}, {0.24f, 0.92f}, {0.36f, 1.24f},
                                                                 {0.48f, 0.96f}, {kOpenTime, 1.18f}})},
                                {P::RotationZ, AnimationCurve::Flat({{0, 0}, {0.1f, -12}, {0.2f, 12}, {0.3f, -9},
                                                                     {0.4f, 9}, {0.5f, -4}, {kOpenTime, 0}})}},
                               {{kOpenTime, "ChangeGoldBox"}}});
        base.transitions.push_back({"Idle", "Open", "BOX_OPEN", true, false});
        base.transitions.push_back({"Open", "Idle", "BOX_OPEN", false, false});
        c->layers.push_back(base);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return made;
}

void GoldBox::Awake() { Remember(); }

void GoldBox::Start() { TakeAnimator(); }

void GoldBox::TakeAnimator() {
    if (m_Animator) return;
    m_Animator = GetComponent<WidgetAnimator>();
    if (m_Animator) m_Animator->SetEventHandler("ChangeGoldBox", [this] { ChangeGoldBox(); });
}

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
    if (m_Animator) m_Animator->SetBool("BOX_OPEN", false);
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
    TakeAnimator();
    SetTouch(false);
    engine::Transform* t = transform();
    if (engine::Transform* outside = OutsideTheList()) t->SetParent(outside, true);
    if (auto* s = GetComponent<engine::UISprite>()) s->depth = 5;
    m_Opening = true;
    if (m_Animator) m_Animator->SetBool("BOX_OPEN", true);
    else ChangeGoldBox();  // no clip to wait for
}

void GoldBox::ChangeGoldBox() {
    if (m_Animator) m_Animator->SetBool("BOX_OPEN", false);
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
