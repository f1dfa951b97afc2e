#pragma once
#include <memory>
#include <string>

#include "engine/IRenderer.h"
#include "engine/Renderer.h"

namespace engine {

class Mesh;
struct Sprite;

// Draws a Mesh with one sprite as its texture (or plain colour without one). With
// repeatTexture, uvs beyond 0..1 tile the texture (the triangles are cut at the seams).
class MeshRenderer : public Renderer, public IHasColor {
public:
    std::shared_ptr<Mesh> mesh;
    Color color = Color::white();
    BlendMode blend = BlendMode::Alpha;
    bool repeatTexture = false;
    Vector2 textureScale{1, 1};   // uv * scale + offset
    Vector2 textureOffset{0, 0};

    void SetTexture(const std::string& spriteName);
    const Sprite* texture() const { return m_Sprite; }

    Bounds bounds() const override;
    void Render(RenderContext& ctx) override;
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

private:
    const Sprite* m_Sprite = nullptr;
    std::vector<Vector2> m_P, m_UV;
    std::vector<Color> m_C;
    std::vector<int> m_I;
};

}  // namespace engine
