#pragma once
#include <vector>

#include "engine/IRenderer.h"
#include "engine/NullFontMetrics.h"

namespace engine {

// Draws nothing. Text is measured with NullFontMetrics, so label sizes exist headless.
// With recordDrawList set it keeps the renderers of the last frame in draw order.
class NullRenderer : public IRenderer {
public:
    bool recordDrawList = false;

    bool drawsGeometry() const override { return false; }
    bool wantsDrawList() const override { return recordDrawList; }
    void Drawn(const Renderer& r) override { m_Current.push_back(&r); }

    void BeginFrame(const FrameInfo&) override { m_Current.clear(); }
    void Clear(const RectInt&, const Color&) override {}
    void SetClip(const RectInt*) override {}
    TextureRegion SpriteRegion(const Sprite&, float) override { return {}; }
    TextureRegion TextRegion(const TextLayoutResult&, float) override { return {}; }
    void Draw(int, BlendMode, const Vertex*, int, const int*, int) override {}
    void EndFrame() override { m_Last.swap(m_Current); }
    IFontMetrics& fontMetrics() override { return m_Metrics; }

    const std::vector<const Renderer*>& lastDrawList() const { return m_Last; }

private:
    NullFontMetrics m_Metrics;
    std::vector<const Renderer*> m_Current, m_Last;
};

}  // namespace engine
