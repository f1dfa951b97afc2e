#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlText.h"

namespace engine::sdl {

namespace {
Uint8 C8(float v) { return (Uint8)std::clamp((int)std::lround(v * 255.f), 0, 255); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r)
    : m_R(r), m_Fonts(std::make_unique<SdlFonts>()), m_TextRenderer(std::make_unique<SdlText>(*m_Fonts)),
      m_Atlas(std::make_unique<SdlAtlas>(r)) {
    m_Atlas->onPageCreated = [this](SDL_Texture* t) { AddTexture(t); };
    m_Atlas->onPageDestroyed = [this](SDL_Texture* t) { RemoveTexture(t); };
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    m_Atlas.reset();
    for (auto& [key, img] : m_Text)
        if (img.id > 0 && m_Textures[(size_t)img.id]) SDL_DestroyTexture(m_Textures[(size_t)img.id]);
}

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

void SdlRenderer::RemoveTexture(SDL_Texture* t) {
    auto it = m_Ids.find(t);
    if (it == m_Ids.end()) return;
    if (m_BatchTex == it->second) Flush();
    m_Textures[(size_t)it->second] = nullptr;
    m_FreeIds.push_back(it->second);
    m_Ids.erase(it);
}

IFontMetrics& SdlRenderer::fontMetrics() { return *m_Fonts; }

void SdlRenderer::BeginFrame(const FrameInfo& frame) {
    ++m_Frame;
    m_Calls = 0;
    if (Screen::version() != m_ScreenVersion) {
        // a new window scale: draw every sprite again at its new size
        if (m_ScreenVersion >= 0) m_Atlas->Reset();
        m_ScreenVersion = Screen::version();
    }
    SDL_RenderSetClipRect(m_R, nullptr);
    // the whole target, every frame: the letterbox bars and whatever no camera paints would
    // otherwise keep the frame before (trails in a window, transparency in a screenshot)
    (void)frame;
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_R, 0, 0, 0, 255);
    SDL_RenderClear(m_R);
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Clear(const RectInt& a, const Color& c) {
    Flush();
    SDL_Rect r{a.x, a.y, a.w, a.h};
    SDL_RenderSetClipRect(m_R, &r);
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_R, C8(c.r), C8(c.g), C8(c.b), C8(c.a));
    SDL_RenderFillRect(m_R, &r);
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(m_R, nullptr);
}

void SdlRenderer::SetClip(const RectInt* clip) {
    Flush();
    if (!clip) {
        SDL_RenderSetClipRect(m_R, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
    SDL_RenderSetClipRect(m_R, &r);
}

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

TextureRegion SdlRenderer::TextRegion(const TextLayoutResult& layout, float pixelScale) {
    TextureRegion t;
    if (pixelScale <= 0 || layout.lines.empty()) return t;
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
        it = m_Text.emplace(key, img).first;
    }
    it->second.lastFrame = m_Frame;
    const TextImage& img = it->second;
    if (img.id <= 0) return t;
    t.texture = img.id;
    t.left = (float)img.offX / pixelScale;
    t.top = (float)img.offY / pixelScale;
    t.width = (float)img.w / pixelScale;
    t.height = (float)img.h / pixelScale;
    return t;
}

void SdlRenderer::Flush() {
    if (m_V.empty()) return;
    SDL_Texture* tex = m_BatchTex > 0 && m_BatchTex < (int)m_Textures.size() ? m_Textures[(size_t)m_BatchTex] : nullptr;
    SDL_BlendMode mode = m_BatchBlend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                         : m_BatchBlend == BlendMode::Opaque ? SDL_BLENDMODE_NONE
                                                             : SDL_BLENDMODE_BLEND;
    if (tex) SDL_SetTextureBlendMode(tex, mode);
    else SDL_SetRenderDrawBlendMode(m_R, mode);
    if (m_BatchTex <= 0 || tex) {
        SDL_RenderGeometry(m_R, tex, m_V.data(), (int)m_V.size(), m_I.data(), (int)m_I.size());
        ++m_Calls;
    }
    if (!tex) SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
    m_V.clear();
    m_I.clear();
}

void SdlRenderer::Draw(int texture, BlendMode blend, const Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0 || ni <= 0 || texture < 0) return;
    if (texture != m_BatchTex || blend != m_BatchBlend || m_V.size() + (size_t)nv > 60000) {
        Flush();
        m_BatchTex = texture;
        m_BatchBlend = blend;
    }
    int base = (int)m_V.size();
    for (int i = 0; i < nv; ++i) {
        const Vertex& s = v[i];
        m_V.push_back({{s.x, s.y}, {C8(s.color.r), C8(s.color.g), C8(s.color.b), C8(s.color.a)}, {s.u, s.v}});
    }
    for (int i = 0; i + 2 < ni; i += 3)
        if (idx[i] >= 0 && idx[i] < nv && idx[i + 1] >= 0 && idx[i + 1] < nv && idx[i + 2] >= 0 && idx[i + 2] < nv)
            for (int k = 0; k < 3; ++k) m_I.push_back(base + idx[i + k]);
}

void SdlRenderer::EndFrame() {
    Flush();
    m_LastCalls = m_Calls;
    SDL_RenderSetClipRect(m_R, nullptr);
    // text images not drawn for a while go
    for (auto it = m_Text.begin(); it != m_Text.end();) {
        if (m_Frame - it->second.lastFrame > 120) {
            if (it->second.id > 0) {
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
