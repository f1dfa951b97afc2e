/*
 * Get is the way in: it returns a stored raster that is sharp enough, or has Rasterise draw the
 * SVG, Place find room on a page, and then uploads the pixels with their gutter. Pages are filled
 * in shelves, rows of similar height, and single rectangles are not given back; space returns when
 * Reset drops all pages. An Entry pointer and its page texture therefore hold only until the next
 * Reset, which Place can also trigger.
 */
#include "engine/sdl/SdlAtlas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine::sdl {

SdlAtlas::SdlAtlas(SDL_Renderer* r, int pageSize) : m_R(r), m_PageSize(pageSize) {
    SDL_RendererInfo info;
    // A reported width of 0 means the renderer names no limit, and the requested size stays.
    if (SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0)
        m_PageSize = std::min({m_PageSize, info.max_texture_width, info.max_texture_height});
}

SdlAtlas::~SdlAtlas() {
    for (auto& p : m_Pages) {
        // Listeners hear of the page while its texture still exists, so they can drop whatever
        // refers to it.
        if (onPageDestroyed) onPageDestroyed(p.tex);
        SDL_DestroyTexture(p.tex);
    }
}

void SdlAtlas::Reset() {
    for (auto& p : m_Pages) {
        if (onPageDestroyed) onPageDestroyed(p.tex);
        SDL_DestroyTexture(p.tex);
    }
    m_Pages.clear();
    // failures stay known; rasters go
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
        it = it->second.failed ? std::next(it) : m_Entries.erase(it);
}

float SdlAtlas::Bucket(float f) {
    // Rounds up, so a raster is not coarser than asked: 1.3 becomes 1.375 in steps of an eighth,
    // 2.6 becomes 2.75 in steps of a quarter. The small subtraction keeps a float just above a
    // step, such as 1.00001, from taking the next one.
    f = std::max(f, 0.125f);
    return f <= 2 ? std::ceil(f * 8 - 1e-4f) / 8 : std::ceil(f * 4 - 1e-4f) / 4;
}

bool SdlAtlas::Place(int w, int h, Page*& page, SDL_Rect& at) {
    w += 2 * kPad;
    h += 2 * kPad;
    if (w > m_PageSize || h > m_PageSize) return false;
    for (auto& p : m_Pages) {
        // A shelf takes images from three quarters of its height up to its full height, so one of
        // 100 accepts 75 to 100; this limits the space wasted above low images.
        for (auto& s : p.shelves)
            if (h <= s.h && h * 4 >= s.h * 3 && s.x + w <= m_PageSize) {
                at = {s.x, s.y, w, h};
                s.x += w;
                // This points into m_Pages and holds until the vector changes, so the caller uses
                // it at once.
                page = &p;
                return true;
            }
        if (p.bottom + h <= m_PageSize) {
            p.shelves.push_back({p.bottom, h, w});
            at = {0, p.bottom, w, h};
            p.bottom += h;
            page = &p;
            return true;
        }
    }
    if (m_Pages.size() >= 16) {
        // full: start over, what is still drawn comes back on the next frames
        Reset();
    }
    SDL_Texture* t = SDL_CreateTexture(m_R, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, m_PageSize, m_PageSize);
    if (!t) {
        Log::Error(std::string("Sprites: cannot make an atlas page: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (onPageCreated) onPageCreated(t);
    m_Pages.push_back({t, {{0, h, w}}, h});
    page = &m_Pages.back();
    at = {0, 0, w, h};
    return true;
}

SDL_Surface* SdlAtlas::Rasterise(const Sprite& s, int w, int h) {
    auto it = m_Files.find(s.id);
    // The text is kept even when the file could not be read: an empty string then gives null
    // without another disk access. Reset leaves it alone, so redrawing needs no reading.
    if (it == m_Files.end()) {
        std::ifstream in(s.path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        it = m_Files.emplace(s.id, ss.str()).first;
    }
    const std::string& text = it->second;
    if (text.empty()) return nullptr;
    // The stream reads straight from the stored string, and the SVG loader does not close it, so
    // it is closed here. The caller frees the returned surface.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), (int)text.size());
    SDL_Surface* img = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!img) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(img);
    return argb;
}

const SdlAtlas::Entry* SdlAtlas::Get(const Sprite& s, float pixelScale) {
    auto it = m_Entries.find(s.id);
    if (it != m_Entries.end()) {
        if (it->second.failed) return nullptr;
        // A raster may be stretched by about 2 percent before a sharper one is made: one at 1.0
        // serves scales up to about 1.02. At 16 no larger one is tried.
        if (it->second.factor >= pixelScale * 0.98f || it->second.factor >= 16) return &it->second;
    }
    float factor = std::min(Bucket(pixelScale), 16.f);
    int w = std::max(1, (int)std::ceil(s.width * factor)), h = std::max(1, (int)std::ceil(s.height * factor));
    int limit = m_PageSize - 2 * kPad;
    if (w > limit || h > limit) {
        // One ratio for both sides keeps the proportions, and factor shrinks with them so that it
        // still tells pixels per unit.
        float k = std::min((float)limit / (float)w, (float)limit / (float)h);
        w = std::max(1, (int)(w * k));
        h = std::max(1, (int)(h * k));
        factor *= k;
    }
    SDL_Surface* img = Rasterise(s, w, h);
    if (!img || img->w <= 0 || img->h <= 0) {
        if (img) SDL_FreeSurface(img);
        if (!m_Logged[s.id]) Log::Warning("Sprite '" + s.name + "': the SVG does not rasterise (" + IMG_GetError() + ")");
        m_Logged[s.id] = true;
        Entry e;
        e.failed = true;
        m_Entries[s.id] = e;
        return nullptr;
    }
    // The loader may return another size than requested, so its real size counts from here on.
    w = img->w;
    h = img->h;
    Page* page = nullptr;
    SDL_Rect at;
    if (!Place(w, h, page, at)) {
        SDL_FreeSurface(img);
        return nullptr;
    }
    // the image with its edge pixels copied out into the gutter
    int W = at.w, H = at.h;
    std::vector<Uint32> buf((size_t)W * (size_t)H);
    SDL_LockSurface(img);
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        const Uint32* row = (const Uint32*)((const Uint8*)img->pixels + (size_t)y * (size_t)img->pitch);
        for (int x = 0; x < w && opaque; ++x) opaque = (row[x] >> 24) == 255;
    }
    for (int y = 0; y < H; ++y) {
        // Clamping repeats the border pixels: for a width of 10, columns 0 to 2 of the 14 read
        // source column 0 and columns 11 to 13 read column 9. Rows go by pitch, which can be wider
        // than the image.
        int sy = std::clamp(y - kPad, 0, h - 1);
        const Uint32* row = (const Uint32*)((const Uint8*)img->pixels + (size_t)sy * (size_t)img->pitch);
        for (int x = 0; x < W; ++x) buf[(size_t)y * (size_t)W + (size_t)x] = row[std::clamp(x - kPad, 0, w - 1)];
    }
    SDL_UnlockSurface(img);
    SDL_FreeSurface(img);
    SDL_UpdateTexture(page->tex, &at, buf.data(), W * 4);
    ++m_Rasters;
    Entry e;
    e.page = page->tex;
    e.rect = {at.x + kPad, at.y + kPad, w, h};
    e.factor = factor;
    e.opaque = opaque;
    m_Entries[s.id] = e;
    return &m_Entries[s.id];
}

}  // namespace engine::sdl
