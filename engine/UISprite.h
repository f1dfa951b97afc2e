#pragma once
#include <string>

#include "engine/IRenderer.h"
#include "engine/SpriteGeometry.h"
#include "engine/UIWidget.h"

namespace engine {

struct Sprite;

enum class UISpriteType { Simple, Sliced, Filled };

// A sprite widget: stretched to the widget (Simple), nine-sliced with its corners at one
// sprite unit per UI unit (Sliced), or partly drawn by fillAmount (Filled).
class UISprite : public UIWidget {
public:
    UISpriteType type = UISpriteType::Simple;
    FillMethod fillDirection = FillMethod::Horizontal;
    float fillAmount = 1;
    bool invert = false;
    bool flipX = false, flipY = false;
    BlendMode blend = BlendMode::Alpha;

    const std::string& spriteName() const { return m_Name; }
    void SetSpriteName(const std::string& name);  // "" or a missing name: nothing is drawn
    const Sprite* sprite() const { return m_Sprite; }

    void MakePixelPerfect() override;
    void Render(RenderContext& ctx) override;

private:
    std::string m_Name;
    const Sprite* m_Sprite = nullptr;
};

}  // namespace engine
