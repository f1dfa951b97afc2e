/*
 * Shows a pooled picture with its clip, then returns it to the pool. SetSprite uses the references
 * that Awake finds, and times the return by the clip's own length.
 */
#include "ui/screens/Anim_Text.h"

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/UISprite.h"
#include "ui/widgets/WidgetAnimator.h"

void Anim_Text::Awake() {
    if (!m_UISpr) m_UISpr = GetComponent<engine::UISprite>();
    if (!m_UISpr) m_UISpr = GetComponentInChildren<engine::UISprite>(true);
    if (!m_Anim) m_Anim = GetComponent<WidgetAnimator>();
    if (!m_Anim) m_Anim = GetComponentInChildren<WidgetAnimator>(true);
}

void Anim_Text::SetSprite(const std::string& name) {
    if (m_UISpr) {
        m_UISpr->SetSpriteName(name);
        m_UISpr->MakePixelPerfect();
    }
    // Stays 0 when there is no animator, controller or state named kClip; the return is then
    // scheduled with no delay.
    float length = 0;
    if (m_Anim) {
        m_Anim->Play(kClip);
        if (m_Anim->controller)
            for (auto& layer : m_Anim->controller->layers)
                for (auto& s : layer.states)
                    if (s.name == kClip) length = s.length;
    }
    Invoke("Restore", length, [this] {
        if (auto* pool = ObjectPool::Instance) pool->Restore(gameObject);
    });
}
