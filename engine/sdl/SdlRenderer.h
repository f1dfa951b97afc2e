#pragma once
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/IRenderer.h"

namespace engine::sdl {

class SdlAtlas;
class SdlFonts;
class SdlText;

// Draws through an SDL_Renderer with SDL_RenderGeometry, batching triangles that share a
// texture and blend mode. Sprites come from the atlas, text from cached text images.
class SdlRenderer : public IRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(const FrameInfo& frame) override;
    void Clear(const RectInt& area, const Color& color) override;
    void SetClip(const RectInt* clip) override;
    TextureRegion SpriteRegion(const Sprite& sprite, float pixelScale) override;
    TextureRegion TextRegion(const TextLayoutResult& layout, float pixelScale) override;
    void Draw(int texture, BlendMode blend, const Vertex* v, int nv, const int* idx, int ni) override;
    void EndFrame() override;
    IFontMetrics& fontMetrics() override;

    SDL_Renderer* sdl() const { return m_R; }
    SdlAtlas& atlas() { return *m_Atlas; }
    SdlFonts& fonts() { return *m_Fonts; }
    int drawCallsLastFrame() const { return m_LastCalls; }
    int textImages() const { return (int)m_Text.size(); }

private:
    int AddTexture(SDL_Texture* t);
    void RemoveTexture(SDL_Texture* t);
    void Flush();

    SDL_Renderer* m_R;
    std::unique_ptr<SdlFonts> m_Fonts;
    std::unique_ptr<SdlText> m_TextRenderer;
    std::unique_ptr<SdlAtlas> m_Atlas;
    std::vector<SDL_Texture*> m_Textures{nullptr};  // id -> texture; 0 is "no texture"
    std::unordered_map<SDL_Texture*, int> m_Ids;
    std::vector<int> m_FreeIds;

    struct TextImage {
        int id = 0;
        int w = 0, h = 0, offX = 0, offY = 0;
        int64_t lastFrame = 0;
    };
    std::unordered_map<uint64_t, TextImage> m_Text;  // by layout hash and size
    int64_t m_Frame = 0;
    int m_ScreenVersion = -1;

    int m_BatchTex = -1;
    BlendMode m_BatchBlend = BlendMode::Alpha;
    std::vector<SDL_Vertex> m_V;
    std::vector<int> m_I;
    int m_Calls = 0, m_LastCalls = 0;
};

}  // namespace engine::sdl
