/*
 * Holds the shared part of a popup's close: it sets the animator flag that plays the clip and
 * keeps touch off from BeginClose until EndClose or OnDisable.
 */
#include "ui/popups/PopCloser.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "ui/widgets/WidgetAnimator.h"

void PopCloser::Awake() {
    ani = GetComponent<WidgetAnimator>();
    RegisterEvents();
}

void PopCloser::Start() {
    // A second try for an animator that Awake did not find; SetBool makes the same try.
    if (!ani) {
        ani = GetComponent<WidgetAnimator>();
        RegisterEvents();
    }
}

void PopCloser::SetBool(const std::string& parameter, bool value) {
    if (!ani) {
        ani = GetComponent<WidgetAnimator>();
        RegisterEvents();
    }
    if (ani) ani->SetBool(parameter, value);
}

void PopCloser::BeginClose(const std::string& parameter) {
    SetBool(parameter, true);
    if (!m_Closing && GameManager::Instance) GameManager::Instance->m_isTouch = false;
    m_Closing = true;
}

void PopCloser::EndClose(const std::string& parameter) {
    SetBool(parameter, false);
    Release();
}

void PopCloser::Release() {
    // Touch is given back only by a popup that took it, so hiding one that was not closing changes
    // nothing.
    if (!m_Closing) return;
    m_Closing = false;
    if (GameManager::Instance) GameManager::Instance->m_isTouch = true;
}

// hidden some other way while closing (closed at once, or the manager's reset)
void PopCloser::OnDisable() { Release(); }
