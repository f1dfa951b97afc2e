#pragma once
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

struct Sprite;
struct TextLayoutResult;
class IFontMetrics;
class Renderer;

// Opaque: an alpha-blended draw the renderer may do without blending (every pixel covers)
enum class BlendMode { Alpha, Additive, Opaque };

// A vertex in window pixels (origin top left, y down), with its colour and texture point.
struct Vertex {
    float x = 0, y = 0;
    Color color;
    float u = 0, v = 0;
};

// Where an image lives in a texture. texture -1: nothing to draw; 0: no texture (plain colour).
// For text, left / top / width / height place the image relative to the layout's top left
// corner, in layout units.
struct TextureRegion {
    int texture = -1;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top row
    float left = 0, top = 0, width = 0, height = 0;
    bool opaque = false;  // every pixel of the image is fully opaque
    bool valid() const { return texture >= 0; }
};

struct FrameInfo {
    int windowWidth = 0, windowHeight = 0;
    RectInt viewport;  // the letterboxed game area, window pixels
};

// The drawing back end. The frame pass (Graphics) walks cameras and renderers, asks for
// texture regions and hands over triangles. SdlRenderer draws them; NullRenderer draws
// nothing but measures text the same way for the game's logic.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    // false: the frame pass builds no geometry at all
    virtual bool drawsGeometry() const { return true; }
    // the null renderer may want the ordered list of what would be drawn (tests)
    virtual bool wantsDrawList() const { return drawsGeometry(); }
    virtual void Drawn(const Renderer& /*r*/) {}

    virtual void BeginFrame(const FrameInfo& frame) = 0;
    virtual void Clear(const RectInt& area, const Color& color) = 0;
    virtual void SetClip(const RectInt* clip) = 0;  // window pixels; null: none
    // pixelScale: window pixels per sprite unit it will be drawn at
    virtual TextureRegion SpriteRegion(const Sprite& sprite, float pixelScale) = 0;
    // pixelScale: window pixels per layout unit
    virtual TextureRegion TextRegion(const TextLayoutResult& layout, float pixelScale) = 0;
    virtual void Draw(int texture, BlendMode blend, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) = 0;
    virtual void EndFrame() = 0;
    virtual IFontMetrics& fontMetrics() = 0;
};

}  // namespace engine
