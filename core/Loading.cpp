/*
 * Switches the busy overlay on and off, picks one of its two indicators and turns the circle while
 * it shows; callers reach it through Instance, which OnDestroy clears only if it still points to
 * this object.
 */
#include "core/Loading.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

Loading* Loading::Instance = nullptr;

void Loading::Awake() { Instance = this; }

void Loading::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Loading::Start() {
    // A SetShow(true) that came before Start must survive it, so the root is hidden only when
    // nothing has asked to show.
    if (root && !m_isShow) root->SetActive(false);
}

void Loading::Update() {
    // the circle turns while it shows
    if (m_isShow && loading1 && loading1->activeSelf())
        loading1->transform()->localRotationZ -= 360.f * engine::Time::unscaledDeltaTime;
}

void Loading::SetShow(bool show, LoadingType type) {
    engine::Log::Info(std::string("Loading Set : ") + (show ? "True" : "False"));
    if (root) root->SetActive(show);
    m_isShow = show;
    if (!show) return;
    if (loading1) loading1->SetActive(type == LoadingType::Circle);
    if (loading2) loading2->SetActive(type == LoadingType::Icon);
}
