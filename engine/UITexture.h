#pragma once
#include <string>

#include "engine/Rect.h"
#include "engine/UIWidget.h"

namespace engine {

struct Sprite;

// A whole image stretched over the widget, with a uv rectangle (0..1, y up) to show part
// of it. Images are addressed like sprites (data/Sprites/<name>.svg).
class UITexture : public UIWidget {
public:
    Rect uvRect{0, 0, 1, 1};

    const std::string& textureName() const { return m_Name; }
    void SetTexture(const std::string& name);
    const Sprite* sprite() const { return m_Sprite; }

    void MakePixelPerfect() override;
    void Render(RenderContext& ctx) override;

private:
    std::string m_Name;
    const Sprite* m_Sprite = nullptr;
};

}  // namespace engine
