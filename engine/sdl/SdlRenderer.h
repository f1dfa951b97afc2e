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
//
// A frame is recorded first and drawn at EndFrame. With the frame cache on (the default for
// a software renderer, where rasterising is the cost of a frame) the longest run of commands
// that opened the last frames alike (the background, the floor, the pieces at rest) is kept
// as an image in a target texture: a later frame that opens with exactly the same commands,
// vertex for vertex, starts from a copy of that image and draws only the rest. Anything in
// that run that moves, fades or changes its picture, a new camera or window size, or a
// texture going away, makes the frame differ and the image is made again.
//
// Software renderers also draw small turned sprites (particles, spinning pieces) as plain
// copies of pictures turned once: a sprite at a size and one of 128 angle steps is drawn
// turned into a frame page the first time and copied from there after, since SDL's software
// rasteriser fills a turned rectangle pixel by pixel at several times the cost of a copy.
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
    // the frame cache: on by default for software renderers that can draw into textures
    void SetFrameCache(bool on);
    bool frameCache() const { return m_CacheOn; }
    int commandsLastFrame() const { return m_LastCommands; }
    int cachedCommandsLastFrame() const { return m_LastCached; }  // drawn from the cached image
    int cacheBuilds() const { return m_CacheBuilds; }              // images made from scratch
    // turned sprites from turned frames: on by default for software renderers
    void SetTurnedFrames(bool on) { m_TurnOn = on; }
    int turnedFrames() const { return (int)m_Turned.size(); }
    int textImages() const { return (int)m_Text.size(); }

private:
    int AddTexture(SDL_Texture* t);
    void RemoveTexture(SDL_Texture* t);
    struct Cmd {
        enum class Kind : uint8_t { Draw, Clear, Clip };
        Kind kind = Kind::Draw;
        BlendMode blend = BlendMode::Alpha;
        bool hasRect = false;  // Clip: false lifts the clip
        int texture = 0;
        SDL_Rect rect{};
        SDL_Color color{};
        uint32_t v0 = 0, nv = 0, i0 = 0, ni = 0;  // Draw: indices are relative to v0
        uint32_t p0 = 0, np = 0;                  // Draw: what is drawn instead (turned frames)
    };
    struct Part {
        int texture = 0;
        BlendMode blend = BlendMode::Alpha;
        uint32_t v0 = 0, nv = 0, i0 = 0, ni = 0;
    };
    struct Recording {
        std::vector<Cmd> cmds;
        std::vector<SDL_Vertex> v;
        std::vector<int> i;
        std::vector<Part> parts;
        std::vector<SDL_Vertex> pv;
        std::vector<int> pi;
        void clear() {
            cmds.clear();
            v.clear();
            i.clear();
            parts.clear();
            pv.clear();
            pi.clear();
        }
    };
    static bool Same(const Recording& a, size_t ia, const Recording& b, size_t ib);
    static size_t CommonPrefix(const Recording& a, const Recording& b, size_t limit);
    double Area(size_t from, size_t to) const;  // window pixels the commands cover, roughly

    void Flush();
    void Batch(int texture, BlendMode blend, const SDL_Vertex* v, uint32_t nv, const int* idx, uint32_t ni);
    void Run(size_t from, size_t to);        // the recorded commands onto the current target
    void RestoreClip(size_t at);             // the clip in force before command at
    void RunPending();                       // what is recorded so far, straight away
    void DrawFrame();
    bool MakeCacheTexture(int w, int h);
    void Turn(Cmd& cmd);  // turned quads of a draw as copies of turned frames
    struct TurnedKey {
        int texture, step, w, h;
        bool mirror;
        float uv[8];
        bool operator==(const TurnedKey& o) const;
    };
    struct TurnedKeyHash {
        size_t operator()(const TurnedKey& k) const;
    };
    struct Turned {
        int page = 0;      // texture id
        SDL_Rect rect{};   // the frame's visible pixels on the page (none: w 0)
        int dx = 0, dy = 0;  // where they start in the turned picture
    };
    const Turned* TurnedFrame(const TurnedKey& key, const SDL_Vertex* quad, float frameW, float frameH);
    void DropTurnedFrames();
    void ClearTarget();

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
    bool m_GeometryLogged = false;  // one line for a draw call SDL refused

    Recording m_Now, m_Last, m_Key;  // this frame, the frame before, what the cached image shows
    size_t m_Ran = 0;                // commands of this frame already drawn
    bool m_Spoilt = false;           // a texture went away mid-frame: nothing of it is kept
    int m_OutW = 0, m_OutH = 0;
    bool m_CacheOn = false;
    SDL_Texture* m_Cache = nullptr;
    int m_CacheW = 0, m_CacheH = 0;
    bool m_KeyValid = false;
    size_t m_KeyLen = 0;             // commands of m_Key the image holds
    bool m_Cleared = false;
    int m_LastCommands = 0, m_LastCached = 0, m_CacheBuilds = 0;

    bool m_TurnOn = false;
    struct TurnPage {
        SDL_Texture* tex = nullptr;
        int id = 0;
        int shelfY = 0, shelfH = 0, x = 0;
    };
    std::vector<TurnPage> m_TurnPages;
    std::unordered_map<TurnedKey, Turned, TurnedKeyHash> m_Turned;
    std::vector<Uint32> m_Pixels;
};

}  // namespace engine::sdl
