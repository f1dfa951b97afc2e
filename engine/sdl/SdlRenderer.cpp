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
Uint8 C8(float v) { return (Uint8)std::clamp((int)std::lround(v * 255.f), 0, 255); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r)
    : m_R(r), m_Fonts(std::make_unique<SdlFonts>()), m_TextRenderer(std::make_unique<SdlText>(*m_Fonts)),
      m_Atlas(std::make_unique<SdlAtlas>(r)) {
    m_Atlas->onPageCreated = [this](SDL_Texture* t) { AddTexture(t); };
    m_Atlas->onPageDestroyed = [this](SDL_Texture* t) { RemoveTexture(t); };
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_R, &info) == 0)
        m_CacheOn = (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

SdlRenderer::~SdlRenderer() {
    if (m_Cache) SDL_DestroyTexture(m_Cache);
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
    const int id = it->second;
    auto uses = [id](const Recording& r, size_t from, size_t to) {
        for (size_t k = from; k < to && k < r.cmds.size(); ++k)
            if (r.cmds[k].kind == Cmd::Kind::Draw && r.cmds[k].texture == id) return true;
        return false;
    };
    // the id may come back with another picture: nothing recorded with it may be matched again
    if (m_KeyValid && uses(m_Key, 0, m_KeyLen)) m_KeyValid = false;
    if (uses(m_Last, 0, m_Last.cmds.size())) m_Last.clear();
    if (uses(m_Now, m_Ran, m_Now.cmds.size())) {
        RunPending();
        m_Spoilt = true;
    }
    if (m_BatchTex == id) Flush();
    m_Textures[(size_t)it->second] = nullptr;
    m_FreeIds.push_back(it->second);
    m_Ids.erase(it);
}

IFontMetrics& SdlRenderer::fontMetrics() { return *m_Fonts; }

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
    m_OutW = m_OutH = 0;
    SDL_GetRendererOutputSize(m_R, &m_OutW, &m_OutH);
}

void SdlRenderer::ClearTarget() {
    // the whole target, every frame: the letterbox bars and whatever no camera paints would
    // otherwise keep the frame before (trails in a window, transparency in a screenshot)
    SDL_RenderSetClipRect(m_R, nullptr);
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_R, 0, 0, 0, 255);
    SDL_RenderClear(m_R);
    SDL_SetRenderDrawBlendMode(m_R, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Clear(const RectInt& a, const Color& c) {
    Cmd cmd;
    cmd.kind = Cmd::Kind::Clear;
    cmd.rect = {a.x, a.y, a.w, a.h};
    cmd.color = {C8(c.r), C8(c.g), C8(c.b), C8(c.a)};
    m_Now.cmds.push_back(cmd);
}

void SdlRenderer::SetClip(const RectInt* clip) {
    Cmd cmd;
    cmd.kind = Cmd::Kind::Clip;
    if (clip) {
        cmd.hasRect = true;
        cmd.rect = {clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
    }
    m_Now.cmds.push_back(cmd);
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
    Cmd cmd;
    cmd.texture = texture;
    cmd.blend = blend;
    cmd.v0 = (uint32_t)m_Now.v.size();
    cmd.i0 = (uint32_t)m_Now.i.size();
    for (int i = 0; i + 2 < ni; i += 3)
        if (idx[i] >= 0 && idx[i] < nv && idx[i + 1] >= 0 && idx[i + 1] < nv && idx[i + 2] >= 0 && idx[i + 2] < nv)
            for (int k = 0; k < 3; ++k) m_Now.i.push_back(idx[i + k]);
    cmd.ni = (uint32_t)m_Now.i.size() - cmd.i0;
    if (cmd.ni == 0) return;
    for (int i = 0; i < nv; ++i) {
        const Vertex& s = v[i];
        m_Now.v.push_back({{s.x, s.y}, {C8(s.color.r), C8(s.color.g), C8(s.color.b), C8(s.color.a)}, {s.u, s.v}});
    }
    cmd.nv = (uint32_t)nv;
    m_Now.cmds.push_back(cmd);
}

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

void SdlRenderer::Run(size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
        const Cmd& c = m_Now.cmds[k];
        if (c.kind == Cmd::Kind::Clip) {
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
        } else {
            if (c.texture != m_BatchTex || c.blend != m_BatchBlend || m_V.size() + c.nv > 60000) {
                Flush();
                m_BatchTex = c.texture;
                m_BatchBlend = c.blend;
            }
            int base = (int)m_V.size();
            m_V.insert(m_V.end(), m_Now.v.begin() + c.v0, m_Now.v.begin() + c.v0 + c.nv);
            for (uint32_t i = 0; i < c.ni; ++i) m_I.push_back(base + m_Now.i[c.i0 + i]);
        }
    }
    Flush();
}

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

void SdlRenderer::RunPending() {
    if (!m_Cleared) ClearTarget();
    m_Cleared = true;
    Run(m_Ran, m_Now.cmds.size());
    m_Ran = m_Now.cmds.size();
}

bool SdlRenderer::MakeCacheTexture(int w, int h) {
    if (m_Cache && m_CacheW == w && m_CacheH == h) return true;
    if (m_Cache) SDL_DestroyTexture(m_Cache);
    m_KeyValid = false;
    m_Cache = SDL_CreateTexture(m_R, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    m_CacheW = m_Cache ? w : 0;
    m_CacheH = m_Cache ? h : 0;
    if (!m_Cache) {
        Log::Warning(std::string("Renderer: no frame cache: ") + SDL_GetError());
        m_CacheOn = false;
        return false;
    }
    SDL_SetTextureBlendMode(m_Cache, SDL_BLENDMODE_NONE);
    return true;
}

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
            RestoreClip(have);
        }
        Run(have, common);
        SDL_SetRenderTarget(m_R, nullptr);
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
    std::swap(m_Now, m_Last);
    m_Now.clear();
    m_Ran = 0;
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
