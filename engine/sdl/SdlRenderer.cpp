/*
 * Records each frame as a list of clear, clip and draw commands, then plays the list through SDL
 * in batches of equal texture and blend mode. BeginFrame opens the list, Clear, SetClip and Draw
 * add to it, and EndFrame draws it and keeps it as the frame to compare the next one with. Two
 * savings sit on top: opening commands that repeat from frame to frame are kept as one image, and
 * small turned quads are swapped for ready-turned pictures. Textures go by small ids that are used
 * again, so whatever remembers an id has to be cleared in RemoveTexture before the texture is
 * destroyed.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlText.h"

namespace engine::sdl {

namespace {
// Rounds to nearest and clamps, so 0.5 gives 128 and colours above 1 stay at 255.
Uint8 C8(float v) { return (Uint8)std::clamp((int)std::lround(v * 255.f), 0, 255); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r)
    : m_R(r), m_Fonts(std::make_unique<SdlFonts>()), m_TextRenderer(std::make_unique<SdlText>(*m_Fonts)),
      m_Atlas(std::make_unique<SdlAtlas>(r)) {
    // Each atlas page gets an id through these callbacks; SpriteRegion returns an empty region for
    // a page that has none.
    m_Atlas->onPageCreated = [this](SDL_Texture* t) { AddTexture(t); };
    m_Atlas->onPageDestroyed = [this](SDL_Texture* t) { RemoveTexture(t); };
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Both savings start on only for a software renderer that can draw into textures; there, every
    // blended pixel is paid for by the processor.
    if (SDL_GetRendererInfo(m_R, &info) == 0)
        m_CacheOn = m_TurnOn = (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

// The SDL_Renderer must still be alive here, since its textures are destroyed one by one. The
// atlas goes in the body, while the id tables used by its page callback still exist.
SdlRenderer::~SdlRenderer() {
    if (m_Cache) SDL_DestroyTexture(m_Cache);
    for (auto& p : m_TurnPages) SDL_DestroyTexture(p.tex);
    m_Atlas.reset();
    for (auto& [key, img] : m_Text)
        if (img.id > 0 && m_Textures[(size_t)img.id]) SDL_DestroyTexture(m_Textures[(size_t)img.id]);
}

// An id is an index into m_Textures, and the id freed last is handed out first. With five slots
// and id 3 free the next texture gets 3; with none free it gets 5.
int SdlRenderer::AddTexture(SDL_Texture* t) {
    int id;
    if (!m_FreeIds.empty()) {
        id = m_FreeIds.back();
        m_FreeIds.pop_back();
        m_Textures[(size_t)id] = t;
    } else {
        id = (int)m_Textures.size();
        m_Textures.push_back(t);
    }
    m_Ids[t] = id;
    return id;
}

// Call this before SDL_DestroyTexture: commands still waiting may need the texture, and they are
// drawn from here. A texture without an id is ignored.
void SdlRenderer::RemoveTexture(SDL_Texture* t) {
    auto it = m_Ids.find(t);
    if (it == m_Ids.end()) return;
    const int id = it->second;
    auto uses = [id](const Recording& r, size_t from, size_t to) {
        for (size_t k = from; k < to && k < r.cmds.size(); ++k)
            if (r.cmds[k].kind == Cmd::Kind::Draw && r.cmds[k].texture == id) return true;
        return false;
    };
    // the id may come back with another picture: nothing recorded with it may be matched again
    if (m_KeyValid && uses(m_Key, 0, m_KeyLen)) m_KeyValid = false;
    if (uses(m_Last, 0, m_Last.cmds.size())) m_Last.clear();
    // Part of the frame now reaches the target early, so the frame is marked spoilt and DrawFrame
    // will not try to use the cached image for it.
    if (uses(m_Now, m_Ran, m_Now.cmds.size())) {
        RunPending();
        m_Spoilt = true;
    }
    if (m_BatchTex == id) Flush();
    // A key left behind would match the next texture to get this id and show the wrong picture.
    // The slots on the pages stay taken until DropTurnedFrames.
    std::erase_if(m_Turned, [id](const auto& e) { return e.first.texture == id; });
    m_Textures[(size_t)it->second] = nullptr;
    m_FreeIds.push_back(it->second);
    m_Ids.erase(it);
}

IFontMetrics& SdlRenderer::fontMetrics() { return *m_Fonts; }

// The recorded key describes what the image shows, so it is dropped along with it.
void SdlRenderer::SetFrameCache(bool on) {
    m_CacheOn = on;
    if (!on && m_Cache) {
        SDL_DestroyTexture(m_Cache);
        m_Cache = nullptr;
        m_KeyValid = false;
    }
}

void SdlRenderer::BeginFrame(const FrameInfo& frame) {
    ++m_Frame;
    m_Calls = 0;
    // The list is emptied before the atlas can be reset below, so pages that go then have no
    // waiting commands to draw.
    m_Now.clear();
    m_Ran = 0;
    m_Spoilt = false;
    m_Cleared = false;
    if (Screen::version() != m_ScreenVersion) {
        // a new window scale: draw every sprite again at its new size
        if (m_ScreenVersion >= 0) m_Atlas->Reset();
        m_ScreenVersion = Screen::version();
    }
    (void)frame;
    // Read again each frame, since DrawFrame uses the cached image only when its size equals the
    // output's.
    m_OutW = m_OutH = 0;
    SDL_GetRendererOutputSize(m_R, &m_OutW, &m_OutH);
}

void SdlRenderer::ClearTarget() {
    // the whole target, every frame: the letterbox bars and whatever no camera paints would
    // otherwise keep the frame before (trails in a window, transparency in a screenshot)
    SDL_RenderSetClipRect(m_R, nullptr);
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_NONE);
    // Blending is off for this, so the target ends up opaque black whatever it held; blending is
    // then put back, as the other drawing code expects.
    SDL_SetRenderDrawColor(m_R, 0, 0, 0, 255);
    SDL_RenderClear(m_R);
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
}

// Only recorded here. When it runs it also lifts the clip, so draws after it are unclipped until
// the next SetClip.
void SdlRenderer::Clear(const RectInt& a, const Color& c) {
    Cmd cmd;
    cmd.kind = Cmd::Kind::Clear;
    cmd.rect = {a.x, a.y, a.w, a.h};
    cmd.color = {C8(c.r), C8(c.g), C8(c.b), C8(c.a)};
    m_Now.cmds.push_back(cmd);
}

// Null means no clip at all, while a negative width or height becomes 0.
void SdlRenderer::SetClip(const RectInt* clip) {
    Cmd cmd;
    cmd.kind = Cmd::Kind::Clip;
    if (clip) {
        cmd.hasRect = true;
        cmd.rect = {clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
    }
    m_Now.cmds.push_back(cmd);
}

// Gives the sprite's place on its atlas page as fractions of the page: on a page of 1024, x 256
// and width 128 give u0 0.25 and u1 0.375. Width and height are in atlas pixels, unlike those of
// TextRegion. An empty region comes back when the atlas has no entry.
TextureRegion SdlRenderer::SpriteRegion(const Sprite& s, float pixelScale) {
    const SdlAtlas::Entry* e = m_Atlas->Get(s, pixelScale);
    TextureRegion t;
    if (!e) return t;
    auto it = m_Ids.find(e->page);
    if (it == m_Ids.end()) return t;
    float P = (float)m_Atlas->pageSize();
    t.texture = it->second;
    t.u0 = (float)e->rect.x / P;
    t.v0 = (float)e->rect.y / P;
    t.u1 = (float)(e->rect.x + e->rect.w) / P;
    t.v1 = (float)(e->rect.y + e->rect.h) / P;
    t.width = (float)e->rect.w;
    t.height = (float)e->rect.h;
    t.opaque = e->opaque;
    return t;
}

// Finds or makes the image of a laid-out text. The id is good only while the text keeps being
// asked for: each call stamps the image with the frame number, and EndFrame destroys images left
// for more than 120 frames.
TextureRegion SdlRenderer::TextRegion(const TextLayoutResult& layout, float pixelScale) {
    TextureRegion t;
    if (pixelScale <= 0 || layout.lines.empty()) return t;
    // A font size of 20 at scale 1.5 gives 30. Nearby scales that round to the same font size and
    // the same width share one image.
    int px = std::clamp((int)std::lround(layout.style.fontSize * pixelScale), 1, 1024);
    // the image depends on the size it is drawn at, in whole pixels of the font
    uint64_t key = layout.hash * 1315423911ull + (uint64_t)px * 2654435761ull + (uint64_t)std::lround(layout.width * pixelScale);
    auto it = m_Text.find(key);
    if (it == m_Text.end()) {
        TextImage img;
        SDL_Surface* s = m_TextRenderer->Render(layout, pixelScale, img.offX, img.offY);
        if (s) {
            SDL_Texture* tex = SDL_CreateTextureFromSurface(m_R, s);
            img.w = s->w;
            img.h = s->h;
            SDL_FreeSurface(s);
            if (tex) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
                img.id = AddTexture(tex);
            }
        }
        // Stored even when rendering failed, with no usable id, so a text that cannot be drawn is
        // not tried again on each call.
        it = m_Text.emplace(key, img).first;
    }
    it->second.lastFrame = m_Frame;
    const TextImage& img = it->second;
    if (img.id <= 0) return t;
    t.texture = img.id;
    // Back from pixels to layout units: an image 120 pixels wide at scale 2 is 60 wide. The check
    // at the top keeps the scale above zero.
    t.left = (float)img.offX / pixelScale;
    t.top = (float)img.offY / pixelScale;
    t.width = (float)img.w / pixelScale;
    t.height = (float)img.h / pixelScale;
    return t;
}

// Sends the collected triangles as one SDL call. The blend mode is set anew each time, on the
// texture or, for plain coloured geometry, on the renderer, because TurnedFrame and other batches
// leave their own mode behind.
void SdlRenderer::Flush() {
    if (m_V.empty()) return;
    SDL_Texture* tex = m_BatchTex > 0 && m_BatchTex < (int)m_Textures.size() ? m_Textures[(size_t)m_BatchTex] : nullptr;
    SDL_BlendMode mode = m_BatchBlend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                         : m_BatchBlend == BlendMode::Opaque ? SDL_BLENDMODE_NONE
                                                             : SDL_BLENDMODE_BLEND;
    if (tex) SDL_SetTextureBlendMode(tex, mode);
    else SDL_SetRenderDrawBlendMode(m_R, mode);
    // An id above zero whose texture is gone draws nothing; without this check it would come out
    // as untextured shapes. Ids of zero or less are meant to have no texture.
    if (m_BatchTex <= 0 || tex) {
        if (SDL_RenderGeometry(m_R, tex, m_V.data(), (int)m_V.size(), m_I.data(), (int)m_I.size()) != 0 &&
            !m_GeometryLogged) {
            m_GeometryLogged = true;
            Log::Warning(std::string("Renderer: a draw call failed (") + SDL_GetError() + ")");
        }
        ++m_Calls;
    }
    if (!tex) SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
    m_V.clear();
    m_I.clear();
}

// Copies the geometry into the recording, so the caller's arrays are free again on return. A
// triangle with an index outside the vertices is left out whole, and so is an unfinished one at
// the end: 7 indices give at most 2 triangles.
void SdlRenderer::Draw(int texture, BlendMode blend, const Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0 || ni <= 0 || texture < 0) return;
    Cmd cmd;
    cmd.texture = texture;
    cmd.blend = blend;
    cmd.v0 = (uint32_t)m_Now.v.size();
    cmd.i0 = (uint32_t)m_Now.i.size();
    for (int i = 0; i + 2 < ni; i += 3)
        if (idx[i] >= 0 && idx[i] < nv && idx[i + 1] >= 0 && idx[i + 1] < nv && idx[i + 2] >= 0 && idx[i + 2] < nv)
            for (int k = 0; k < 3; ++k) m_Now.i.push_back(idx[i + k]);
    cmd.ni = (uint32_t)m_Now.i.size() - cmd.i0;
    // Tested before the vertices are added, so a draw with no usable triangle leaves nothing in
    // the recording.
    if (cmd.ni == 0) return;
    for (int i = 0; i < nv; ++i) {
        const Vertex& s = v[i];
        // SDL refuses a whole draw call over one coordinate off the texture: keep them on it
        m_Now.v.push_back({{s.x, s.y},
                           {C8(s.color.r), C8(s.color.g), C8(s.color.b), C8(s.color.a)},
                           {std::clamp(s.u, 0.f, 1.f), std::clamp(s.v, 0.f, 1.f)}});
    }
    cmd.nv = (uint32_t)nv;
    // Done before the command joins the list, so if Turn has to run the waiting commands this one
    // is not among them.
    if (m_TurnOn && texture > 0) Turn(cmd);
    m_Now.cmds.push_back(cmd);
}

// Texture coordinates are compared bit by bit, and the hash below mixes in the same bits, so equal
// keys also hash equally.
bool SdlRenderer::TurnedKey::operator==(const TurnedKey& o) const {
    return texture == o.texture && step == o.step && w == o.w && h == o.h && mirror == o.mirror &&
           std::memcmp(uv, o.uv, sizeof uv) == 0;
}

size_t SdlRenderer::TurnedKeyHash::operator()(const TurnedKey& k) const {
    uint64_t x = (uint64_t)k.texture * 0x9e3779b97f4a7c15ull ^ (uint64_t)(k.step * 131 + k.w * 65599 + k.h * 257 + k.mirror);
    for (float f : k.uv) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        x = (x ^ b) * 0x100000001b3ull;
    }
    return (size_t)x;
}

namespace {
constexpr int kTurnSteps = 128;     // angle steps of a turned frame
constexpr int kTurnPage = 1024;     // frame pages, pixels square
constexpr int kTurnPages = 4;       // at most; when they are full every frame goes
constexpr float kTurnLargest = 96;  // sides drawn longer than this are drawn as they come
}  // namespace

// Starts the frame pages over when they are full. The textures stay; only the filling position
// goes back to the top left, and TurnedFrame clears each slot before using it again.
void SdlRenderer::DropTurnedFrames() {
    // pictures recorded with the old frames are drawn before the frames change
    for (size_t k = m_Ran; k < m_Now.cmds.size(); ++k)
        if (m_Now.cmds[k].np > 0) {
            RunPending();
            m_Spoilt = true;
            break;
        }
    m_Turned.clear();
    for (auto& p : m_TurnPages) p.shelfY = p.shelfH = p.x = 0;
    // Same compares the source quads and not the turned parts, so the older recordings are dropped
    // too.
    m_KeyValid = false;
    m_Last.clear();
}

// Returns the picture of a sprite turned by the key's step, drawing it into a page the first time.
// Null means no source texture, no page texture or no room left; Turn then draws the quad as it
// came or starts the pages over.
const SdlRenderer::Turned* SdlRenderer::TurnedFrame(const TurnedKey& key, const SDL_Vertex* q, float fw, float fh) {
    auto found = m_Turned.find(key);
    if (found != m_Turned.end()) return &found->second;
    SDL_Texture* src = key.texture < (int)m_Textures.size() ? m_Textures[(size_t)key.texture] : nullptr;
    if (!src) return nullptr;
    const int W = (int)fw, H = (int)fh;
    // a place on a page: shelves filled left to right
    TurnPage* page = nullptr;
    for (auto& p : m_TurnPages) {
        // The open shelf is the lowest on its page, so it can still grow taller without touching
        // another. At x 1000 a frame 45 wide would end at 1045, past 1024, so a new shelf begins
        // below the tallest frame of this one.
        if (p.x + W > kTurnPage) {
            p.shelfY += p.shelfH + 1;
            p.shelfH = 0;
            p.x = 0;
        }
        if (p.shelfY + H <= kTurnPage) {
            page = &p;
            break;
        }
    }
    if (!page && (int)m_TurnPages.size() < kTurnPages) {
        TurnPage p;
        p.tex = SDL_CreateTexture(m_R, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kTurnPage, kTurnPage);
        if (!p.tex) {
            m_TurnOn = false;
            return nullptr;
        }
        SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.tex, SDL_ScaleModeNearest);
        // Pages get ordinary ids, so Batch and Flush treat them like other textures.
        p.id = AddTexture(p.tex);
        m_TurnPages.push_back(p);
        page = &m_TurnPages.back();
    }
    if (!page) return nullptr;  // full: the caller starts them over
    SDL_Rect slot{page->x, page->shelfY, W, H};
    page->x += W + 1;
    page->shelfH = std::max(page->shelfH, H);
    // the sprite turned into the slot, its pixels (alpha too) as they are
    float th = (float)key.step * 2 * (float)M_PI / kTurnSteps;
    float ax = std::cos(th), ay = std::sin(th);
    // The second side is the first turned a quarter, and points the other way for a mirrored
    // sprite.
    float bx = key.mirror ? ay : -ay, by = key.mirror ? -ax : ax;
    float cx = (float)slot.x + fw / 2, cy = (float)slot.y + fh / 2;
    float hw = (float)key.w / 2, hh = (float)key.h / 2;
    SDL_Vertex v[4];
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        float s = corner[k][0] * hw, t = corner[k][1] * hh;
        // Drawn in white, so the picture keeps the sprite's own colours and one frame serves every
        // tint; the tint is put on when it is copied. The corners run in the same order as the
        // quad's vertices, so each takes its own texture coordinate.
        v[k] = {{cx + ax * s + bx * t, cy + ay * s + by * t}, {255, 255, 255, 255}, q[k].tex_coord};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderTarget(m_R, page->tex);
    // The clip keeps the clearing and the sprite's edges inside the slot, away from neighbouring
    // frames.
    SDL_RenderSetClipRect(m_R, &slot);
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_R, 0, 0, 0, 0);
    SDL_RenderFillRect(m_R, &slot);
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(m_R, src, v, 4, idx, 6);
    // only the pixels that show are copied later: the corners a turn opens and the sprite's
    // own clear margin cost as much to blend as the rest
    Turned f{page->id, slot, 0, 0};
    m_Pixels.resize((size_t)W * (size_t)H);
    // Looks for the smallest box around pixels with any alpha, the top byte in ARGB8888. A wholly
    // clear picture gets an empty rectangle. If reading fails the whole slot is kept, which shows
    // the same and only costs more.
    if (SDL_RenderReadPixels(m_R, &slot, SDL_PIXELFORMAT_ARGB8888, m_Pixels.data(), W * 4) == 0) {
        int x0 = W, y0 = H, x1 = -1, y1 = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (m_Pixels[(size_t)y * (size_t)W + (size_t)x] >> 24) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        f.rect = x1 < 0 ? SDL_Rect{slot.x, slot.y, 0, 0} : SDL_Rect{slot.x + x0, slot.y + y0, x1 - x0 + 1, y1 - y0 + 1};
        f.dx = x1 < 0 ? 0 : x0;
        f.dy = y1 < 0 ? 0 : y0;
    }
    SDL_SetRenderTarget(m_R, nullptr);
    // If part of the frame has already run, the rest carries on from there and needs the clip in
    // force at that point.
    if (m_Ran > 0) RestoreClip(m_Ran);
    return &m_Turned.emplace(key, f).first->second;
}

// Looks at each quad of a draw and plans a ready-turned frame where one can stand in for it. The
// source quads stay in the recording, because Same compares those; the replacements go into
// separate parts. If no quad qualifies, np stays 0 and Run draws the original.
void SdlRenderer::Turn(Cmd& cmd) {
    // separate quads only (sprites, particles, text): four vertices each, in order
    if (cmd.nv % 4 != 0 || cmd.ni != cmd.nv / 4 * 6) return;
    const int* idx = &m_Now.i[cmd.i0];
    for (uint32_t q = 0; q < cmd.nv / 4; ++q) {
        const int* t = idx + q * 6;
        int a = (int)q * 4;
        if (t[0] != a || t[1] != a + 1 || t[2] != a + 2 || t[3] != a || t[4] != a + 2 || t[5] != a + 3) return;
    }
    int texW = 0, texH = 0;
    SDL_Texture* tex = cmd.texture < (int)m_Textures.size() ? m_Textures[(size_t)cmd.texture] : nullptr;
    if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) return;
    struct Plan {
        const Turned* frame = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<Plan> plan(cmd.nv / 4);
    bool any = false;
    // The second try is needed because dropping the frames makes the ones planned so far useless;
    // each plan is then filled again from the start. If the pages fill up once more, the quads
    // left over are drawn as they came.
    for (int attempt = 0; attempt < 2; ++attempt) {
        any = false;
        bool dropped = false;
        for (uint32_t q = 0; q < cmd.nv / 4 && !dropped; ++q) {
            plan[q] = {};
            const SDL_Vertex* v = &m_Now.v[cmd.v0 + q * 4];
            float e1x = v[1].position.x - v[0].position.x, e1y = v[1].position.y - v[0].position.y;
            float e2x = v[3].position.x - v[0].position.x, e2y = v[3].position.y - v[0].position.y;
            float w = std::hypot(e1x, e1y), h = std::hypot(e2x, e2y);
            if (w < 1 || h < 1 || w > kTurnLargest || h > kTurnLargest) continue;
            // The fourth corner must lie where the two sides put it, within 0.05 pixel, and the
            // sides must meet within about 0.6 degrees of a right angle. A skewed or bent quad
            // cannot be shown by a turned rectangle.
            if (std::fabs(v[0].position.x + e1x + e2x - v[2].position.x) > 0.05f ||
                std::fabs(v[0].position.y + e1y + e2y - v[2].position.y) > 0.05f)
                continue;
            if (std::fabs(e1x * e2x + e1y * e2y) > 0.01f * w * h) continue;
            bool oneColour = true;
            // A frame is tinted with a single colour, so a quad with a gradient has to keep its
            // own vertices.
            for (int k = 1; k < 4; ++k)
                oneColour = oneColour && std::memcmp(&v[k].color, &v[0].color, sizeof(SDL_Color)) == 0;
            if (!oneColour) continue;
            float du1 = v[1].tex_coord.x - v[0].tex_coord.x, dv1 = v[1].tex_coord.y - v[0].tex_coord.y;
            float du2 = v[3].tex_coord.x - v[0].tex_coord.x, dv2 = v[3].tex_coord.y - v[0].tex_coord.y;
            // The picture may lie a quarter turn round on its texture, but its edges must follow
            // the texture's axes.
            bool straight = (dv1 == 0 && du2 == 0) || (du1 == 0 && dv2 == 0);
            if (!straight || std::fabs(v[1].tex_coord.x + du2 - v[2].tex_coord.x) > 1e-5f ||
                std::fabs(v[1].tex_coord.y + dv2 - v[2].tex_coord.y) > 1e-5f)
                continue;
            // upright and unmirrored at the texture's own size: SDL copies it as it is (drawn at
            // another size it would be stretched on every copy, so it gets a frame at its size)
            if (std::fabs(e1y) <= 1e-3f * w && e1x > 0 && e2y > 0 && du1 > 0 && dv2 > 0 &&
                std::fabs(w - du1 * (float)texW) < 0.01f && std::fabs(h - dv2 * (float)texH) < 0.01f)
                continue;
            float turn = std::atan2(e1y, e1x);
            // Angles go to the nearest of 128 steps, about 2.8 degrees each, and negative ones
            // wrap round: -90 degrees gives -32, which becomes 96.
            int step = ((int)std::lround(turn / (2 * (float)M_PI) * kTurnSteps) % kTurnSteps + kTurnSteps) % kTurnSteps;
            TurnedKey key{cmd.texture, step, std::max(1, (int)std::lround(w)), std::max(1, (int)std::lround(h)),
                          e1x * e2y - e1y * e2x < 0, {}};
            for (int k = 0; k < 4; ++k) {
                key.uv[k * 2] = v[k].tex_coord.x;
                key.uv[k * 2 + 1] = v[k].tex_coord.y;
            }
            float th = (float)step * 2 * (float)M_PI / kTurnSteps;
            float c = std::fabs(std::cos(th)), sn = std::fabs(std::sin(th));
            // The box around the turned rectangle plus a pixel of margin on each side. A 40 by 20
            // sprite at 45 degrees needs 42.4 both ways, rounded up to 43, so its frame is 45 by
            // 45.
            float fw = std::ceil(c * (float)key.w + sn * (float)key.h) + 2, fh = std::ceil(sn * (float)key.w + c * (float)key.h) + 2;
            const Turned* f = TurnedFrame(key, v, fw, fh);
            if (!f) {
                if (m_TurnOn && attempt == 0) {
                    DropTurnedFrames();  // pages full: start them over, this draw again
                    dropped = true;
                }
                continue;
            }
            float cx = (v[0].position.x + v[2].position.x) / 2, cy = (v[0].position.y + v[2].position.y) / 2;
            // The frame is centred on the quad and set on whole pixels, then moved by the clear
            // margin that was trimmed off. With centre x 100.3, width 45 and dx 3, 77.8 rounds to
            // 78 and the copy starts at 81.
            plan[q] = {f, (int)std::lround(cx - fw / 2) + f->dx, (int)std::lround(cy - fh / 2) + f->dy, f->rect.w, f->rect.h};
            any = true;
        }
        if (!dropped) break;
    }
    if (!any) return;
    // what is drawn instead: runs of quads by the texture they come from, in their order
    cmd.p0 = (uint32_t)m_Now.parts.size();
    Part* cur = nullptr;
    static const int quadIdx[6] = {0, 1, 2, 0, 2, 3};
    for (uint32_t q = 0; q < cmd.nv / 4; ++q) {
        const Plan& p = plan[q];
        const SDL_Vertex* v = &m_Now.v[cmd.v0 + q * 4];
        int tex = p.frame ? p.frame->page : cmd.texture;
        // A turned frame has clear corners, so an opaque draw must blend it or they would
        // overwrite what lies behind.
        BlendMode blend = p.frame && cmd.blend == BlendMode::Opaque ? BlendMode::Alpha : cmd.blend;
        if (!cur || cur->texture != tex || cur->blend != blend) {
            m_Now.parts.push_back({tex, blend, (uint32_t)m_Now.pv.size(), 0, (uint32_t)m_Now.pi.size(), 0});
            cur = &m_Now.parts.back();
        }
        // Indices count from the first vertex of the part; Batch shifts them to their place in the
        // batch.
        for (int k : quadIdx) m_Now.pi.push_back((int)cur->nv + k);
        cur->ni += 6;
        cur->nv += 4;
        if (!p.frame) {
            m_Now.pv.insert(m_Now.pv.end(), v, v + 4);
            continue;
        }
        if (p.w <= 0 || p.h <= 0) {  // nothing shows: drawn as nothing
            m_Now.pi.resize(m_Now.pi.size() - 6);
            cur->ni -= 6;
            cur->nv -= 4;
            continue;
        }
        const SDL_Rect& r = p.frame->rect;
        float P = (float)kTurnPage;
        float x0 = (float)p.x, y0 = (float)p.y, x1 = (float)(p.x + p.w), y1 = (float)(p.y + p.h);
        float u0 = (float)r.x / P, v0 = (float)r.y / P, u1 = (float)(r.x + r.w) / P, v1 = (float)(r.y + r.h) / P;
        SDL_Color c = v[0].color;
        m_Now.pv.push_back({{x0, y0}, c, {u0, v0}});
        m_Now.pv.push_back({{x1, y0}, c, {u1, v0}});
        m_Now.pv.push_back({{x1, y1}, c, {u1, v1}});
        m_Now.pv.push_back({{x0, y1}, c, {u0, v1}});
    }
    cmd.np = (uint32_t)(m_Now.parts.size() - cmd.p0);
}

// Offsets into the vertex and index arrays may differ; what they point at must match byte for
// byte. Textures match by id alone, which is why RemoveTexture has to forget recordings that used
// a freed id.
bool SdlRenderer::Same(const Recording& a, size_t ia, const Recording& b, size_t ib) {
    const Cmd& x = a.cmds[ia];
    const Cmd& y = b.cmds[ib];
    if (x.kind != y.kind) return false;
    auto sameRect = [](const SDL_Rect& p, const SDL_Rect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
    switch (x.kind) {
        case Cmd::Kind::Clip:
            return x.hasRect == y.hasRect && (!x.hasRect || sameRect(x.rect, y.rect));
        case Cmd::Kind::Clear:
            return sameRect(x.rect, y.rect) && x.color.r == y.color.r && x.color.g == y.color.g && x.color.b == y.color.b &&
                   x.color.a == y.color.a;
        case Cmd::Kind::Draw:
            return x.texture == y.texture && x.blend == y.blend && x.nv == y.nv && x.ni == y.ni &&
                   std::memcmp(&a.v[x.v0], &b.v[y.v0], x.nv * sizeof(SDL_Vertex)) == 0 &&
                   std::memcmp(&a.i[x.i0], &b.i[y.i0], x.ni * sizeof(int)) == 0;
    }
    return false;
}

size_t SdlRenderer::CommonPrefix(const Recording& a, const Recording& b, size_t limit) {
    size_t n = std::min({a.cmds.size(), b.cmds.size(), limit});
    size_t k = 0;
    while (k < n && Same(a, k, b, k)) ++k;
    return k;
}

// Estimates the pixels a run of commands touches, taking each draw by its bounding box cut to the
// output. Blended draws count double, so one covering an 800 by 600 output counts 960000. Clips
// count nothing.
double SdlRenderer::Area(size_t from, size_t to) const {
    double sum = 0;
    for (size_t k = from; k < to; ++k) {
        const Cmd& c = m_Now.cmds[k];
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (c.kind == Cmd::Kind::Clear) {
            x0 = (float)c.rect.x, y0 = (float)c.rect.y, x1 = x0 + (float)c.rect.w, y1 = y0 + (float)c.rect.h;
        } else if (c.kind == Cmd::Kind::Draw) {
            x0 = y0 = 1e30f;
            x1 = y1 = -1e30f;
            for (uint32_t i = 0; i < c.nv; ++i) {
                const SDL_FPoint& p = m_Now.v[c.v0 + i].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        x0 = std::max(x0, 0.f), y0 = std::max(y0, 0.f), x1 = std::min(x1, (float)m_OutW), y1 = std::min(y1, (float)m_OutH);
        if (x1 > x0 && y1 > y0) sum += (double)(x1 - x0) * (double)(y1 - y0) * (c.kind == Cmd::Kind::Draw && c.blend != BlendMode::Opaque ? 2 : 1);
    }
    return sum;
}

void SdlRenderer::Batch(int texture, BlendMode blend, const SDL_Vertex* v, uint32_t nv, const int* idx, uint32_t ni) {
    if (texture != m_BatchTex || blend != m_BatchBlend || m_V.size() + nv > 60000) {
        // Must come before the new texture and mode are stored, since Flush draws with the stored
        // ones.
        Flush();
        m_BatchTex = texture;
        m_BatchBlend = blend;
    }
    int base = (int)m_V.size();
    m_V.insert(m_V.end(), v, v + nv);
    // With 8 vertices already in the batch, index 2 becomes 10.
    for (uint32_t i = 0; i < ni; ++i) m_I.push_back(base + idx[i]);
}

void SdlRenderer::Run(size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
        const Cmd& c = m_Now.cmds[k];
        if (c.kind == Cmd::Kind::Clip) {
            // What is waiting belongs to the old clip and has to be drawn before the clip changes.
            Flush();
            SDL_RenderSetClipRect(m_R, c.hasRect ? &c.rect : nullptr);
        } else if (c.kind == Cmd::Kind::Clear) {
            Flush();
            SDL_RenderSetClipRect(m_R, &c.rect);
            SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_R, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(m_R, &c.rect);
            SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
            SDL_RenderSetClipRect(m_R, nullptr);
        } else if (c.np > 0) {
            for (uint32_t k = 0; k < c.np; ++k) {
                const Part& p = m_Now.parts[c.p0 + k];
                if (p.nv == 0) continue;  // every quad of it was a frame with nothing showing
                Batch(p.texture, p.blend, &m_Now.pv[p.v0], p.nv, &m_Now.pi[p.i0], p.ni);
            }
        } else {
            Batch(c.texture, c.blend, &m_Now.v[c.v0], c.nv, &m_Now.i[c.i0], c.ni);
        }
    }
    // Nothing may stay in the batch, because callers switch the render target or show the frame
    // next.
    Flush();
}

// Finds the clip in force just before command `at` by walking backwards. After clip, draw, clear,
// draw there is none, since the clear is met first.
void SdlRenderer::RestoreClip(size_t at) {
    // a clear lifts the clip after it
    for (size_t k = at; k-- > 0;) {
        const Cmd& c = m_Now.cmds[k];
        if (c.kind == Cmd::Kind::Clip) {
            SDL_RenderSetClipRect(m_R, c.hasRect ? &c.rect : nullptr);
            return;
        }
        if (c.kind == Cmd::Kind::Clear) break;
    }
    SDL_RenderSetClipRect(m_R, nullptr);
}

// Draws what has been recorded and not yet run. The target is cleared only the first time in a
// frame, so a second call adds to the picture instead of wiping it.
void SdlRenderer::RunPending() {
    if (!m_Cleared) ClearTarget();
    m_Cleared = true;
    Run(m_Ran, m_Now.cmds.size());
    m_Ran = m_Now.cmds.size();
}

bool SdlRenderer::MakeCacheTexture(int w, int h) {
    if (m_Cache && m_CacheW == w && m_CacheH == h) return true;
    if (m_Cache) SDL_DestroyTexture(m_Cache);
    // The old image is gone, so the commands it stood for must not be matched against the new,
    // empty one.
    m_KeyValid = false;
    m_Cache = SDL_CreateTexture(m_R, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    m_CacheW = m_Cache ? w : 0;
    m_CacheH = m_Cache ? h : 0;
    if (!m_Cache) {
        Log::Warning(std::string("Renderer: no frame cache: ") + SDL_GetError());
        // After a failure the cache stays off until SetFrameCache turns it on again.
        m_CacheOn = false;
        return false;
    }
    // The copy to the output replaces what is there, so nothing has to be cleared first.
    SDL_SetTextureBlendMode(m_Cache, SDL_BLENDMODE_NONE);
    return true;
}

// Commands at the start of the list that equal the last frame's are taken to be still and go into
// the cached image. If 150 of 200 commands repeat, the image holds those 150, and while they stay
// the same a frame costs one copy and the other 50. Without a usable image the whole list is run.
void SdlRenderer::DrawFrame() {
    const size_t n = m_Now.cmds.size();
    m_LastCached = 0;
    if (m_Spoilt || !m_CacheOn || m_OutW <= 0 || m_OutH <= 0) {
        RunPending();
        if (m_Spoilt) m_Last.clear();
        return;
    }
    // how much of this frame the image stands for, and how much it opened the last one with
    size_t have = 0;
    if (m_KeyValid && m_CacheW == m_OutW && m_CacheH == m_OutH && m_KeyLen <= n && CommonPrefix(m_Now, m_Key, m_KeyLen) == m_KeyLen)
        have = m_KeyLen;
    size_t common = CommonPrefix(m_Now, m_Last, n);
    // A new image has to save enough to be worth a copy of the whole output. At 800 by 600 the
    // limit is 600000: a full clear alone counts 480000 and is not enough, but with a blended
    // full-screen background it reaches 1440000.
    bool fresh = have == 0 && common > 0 && Area(0, common) >= 1.25 * (double)m_OutW * (double)m_OutH;
    if ((have > 0 && common > have) || fresh) {
        if (fresh && !MakeCacheTexture(m_OutW, m_OutH)) {
            RunPending();
            return;
        }
        SDL_SetRenderTarget(m_R, m_Cache);
        if (fresh) {
            ClearTarget();
            ++m_CacheBuilds;
        } else {
            // Adding to the image starts in the middle of the list, so the clip set by an earlier
            // command must be put back first.
            RestoreClip(have);
        }
        Run(have, common);
        SDL_SetRenderTarget(m_R, nullptr);
        // The whole recording is copied, but only the first m_KeyLen commands are in the image and
        // get compared.
        m_Key = m_Now;
        m_KeyLen = common;
        m_KeyValid = true;
        have = common;
    }
    if (have == 0) {
        RunPending();
        return;
    }
    SDL_RenderSetClipRect(m_R, nullptr);
    SDL_RenderCopy(m_R, m_Cache, nullptr, nullptr);
    // The copy covers the whole output and so stands in for the clear.
    m_Cleared = true;
    RestoreClip(have);
    Run(have, n);
    m_Ran = n;
    m_LastCached = (int)have;
}

void SdlRenderer::EndFrame() {
    DrawFrame();
    m_LastCommands = (int)m_Now.cmds.size();
    m_LastCalls = m_Calls;
    SDL_RenderSetClipRect(m_R, nullptr);
    // This frame becomes the one to compare with. The swap comes before old text images go, so
    // RemoveTexture finds no waiting commands and draws nothing.
    std::swap(m_Now, m_Last);
    m_Now.clear();
    m_Ran = 0;
    // text images not drawn for a while go
    for (auto it = m_Text.begin(); it != m_Text.end();) {
        if (m_Frame - it->second.lastFrame > 120) {
            if (it->second.id > 0) {
                // The pointer is fetched first, as RemoveTexture empties the slot.
                SDL_Texture* t = m_Textures[(size_t)it->second.id];
                RemoveTexture(t);
                SDL_DestroyTexture(t);
            }
            it = m_Text.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
