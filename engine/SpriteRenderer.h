#pragma once
#include <string>

#include "engine/IRenderer.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Renderer.h"

namespace engine {

struct Sprite;

enum class SpriteDrawMode { Simple, Sliced };

// A sprite in the scene: its size is the sprite's size over its pixels per unit (or
// `size` when sliced), placed by the sprite's pivot.
class SpriteRenderer : public Renderer, public IHasColor {
public:
    Color color = Color::white();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};  // world units, sliced mode
    BlendMode blend = BlendMode::Alpha;

    const Sprite* sprite() const { return m_Sprite; }
    void SetSprite(const Sprite* s) { m_Sprite = s; }
    void SetSprite(const std::string& name);  // nullptr (and one log line) when missing
    const std::string& spriteName() const;

    Rect localRect() const;
    Bounds bounds() const override;
    void Render(RenderContext& ctx) override;

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

private:
    const Sprite* m_Sprite = nullptr;
};

}  // namespace engine
