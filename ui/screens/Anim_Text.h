#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class UISprite;
}
class WidgetAnimator;

// A pooled picture banner: shows a sprite, plays its clip and goes back to the pool when the
// clip is over.
class Anim_Text : public engine::Behaviour {
public:
    static constexpr const char* kClip = "Show";

    engine::UISprite* m_UISpr = nullptr;
    WidgetAnimator* m_Anim = nullptr;

    void Awake() override;
    void SetSprite(const std::string& name);
};
