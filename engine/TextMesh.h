#pragma once
#include <string>

#include "engine/Renderer.h"
#include "engine/TextLayout.h"
#include "engine/UIWidget.h"

namespace engine {

// Text in the scene (a digit on a piece, a floating score): laid out in font pixels and
// scaled by characterSize world units per font pixel; anchor says which point of the text
// sits at the object's position.
class TextMesh : public Renderer, public IHasColor {
public:
    float characterSize = 0.01f;
    UIPivot anchor = UIPivot::Center;
    Color color = Color::white();

    const std::string& text() const { return m_Text; }
    void SetText(const std::string& t);
    TextStyle& style() { m_Dirty = true; return m_Style; }  // edit, then it is laid out again
    const TextStyle& style() const { return m_Style; }
    void SetFontSize(float px) { style().fontSize = px; }
    void SetFont(const std::string& name) { style().font = name; }

    const TextLayoutResult& layout();
    Vector2 size();  // world units
    Bounds bounds() const override;
    void Render(RenderContext& ctx) override;

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

private:
    Rect LocalBox(const TextLayoutResult& l) const;
    std::string m_Text;
    TextStyle m_Style;
    TextLayoutResult m_Layout;
    bool m_Dirty = true;
    const void* m_Metrics = nullptr;
};

}  // namespace engine
