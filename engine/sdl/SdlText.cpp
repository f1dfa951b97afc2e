/*
 * Turns a laid-out text into one straight-alpha ARGB image. SDL_ttf renders each run to its own
 * surface, the bounds of all pieces give the image size, and the pieces are blended in float and
 * rounded to 8 bits once at the end. Effect copies and fills (glyphs and strike bars) are kept in
 * separate lists, and all effects are blended first, so one run's outline cannot cover its
 * neighbour's glyphs. The caller owns the returned surface and needs the offsets to place it,
 * because effects can reach outside the layout box.
 */
#include "engine/sdl/SdlText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/sdl/SdlFonts.h"

namespace engine::sdl {

namespace {

// Positions are pixels from the layout box's top left. Copying a Piece copies only the pointer, so
// Render frees each surface once, by hand.
struct Piece {
    SDL_Surface* surface = nullptr;  // owned
    int x = 0, y = 0;
    // a plain rectangle instead (strike-through)
    int w = 0, h = 0;
    // A surface uses only the alpha, since its glyphs already carry their colour; a rectangle uses
    // all four channels.
    Color color;
};

Uint8 C8(float v) { return (Uint8)std::clamp((int)std::lround(v * 255.f), 0, 255); }

// straight-alpha "over": the result stays unpremultiplied, as SDL's blending expects
void Over(std::vector<float>& dst, int dw, int dh, const Piece& p) {
    auto put = [&](int x, int y, float r, float g, float b, float a) {
        if (x < 0 || y < 0 || x >= dw || y >= dh || a <= 0) return;
        float* d = &dst[((size_t)y * (size_t)dw + (size_t)x) * 4];
        // Half-covered white over opaque black gives oa = 0.5 + 1 * 0.5 = 1 and channels of 0.5.
        // Over an empty pixel da is 0, and dividing by oa returns the source colour undimmed.
        float da = d[3], oa = a + da * (1 - a);
        if (oa <= 0) return;
        for (int k = 0; k < 3; ++k) {
            float s = k == 0 ? r : k == 1 ? g : b;
            d[k] = (s * a + d[k] * da * (1 - a)) / oa;
        }
        d[3] = oa;
    };
    if (!p.surface) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) put(p.x + x, p.y + y, p.color.r, p.color.g, p.color.b, p.color.a);
        return;
    }
    SDL_Surface* s = p.surface;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which may exceed the visible width. Reading whole Uint32
        // pixels relies on Argb having converted the surface.
        const Uint32* row = (const Uint32*)((const Uint8*)s->pixels + (size_t)y * (size_t)s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 px = row[x];
            float a = (float)((px >> 24) & 255) / 255.f * p.color.a;
            if (a <= 0) continue;
            put(p.x + x, p.y + y, (float)((px >> 16) & 255) / 255.f, (float)((px >> 8) & 255) / 255.f, (float)(px & 255) / 255.f, a);
        }
    }
    SDL_UnlockSurface(s);
}

// Takes ownership of s: the result is either s itself or a converted copy with s freed. Null
// passes through, so a failed render call can be wrapped directly.
SDL_Surface* Argb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

// offX and offY are written only on success, so they mean nothing when the result is null.
SDL_Surface* SdlText::Render(const TextLayoutResult& L, float scale, int& offX, int& offY) {
    const TextStyle& st = L.style;
    if (L.lines.empty() || scale <= 0 || st.fontSize <= 0) return nullptr;
    int px = std::clamp((int)std::lround(st.fontSize * scale), 1, 1024);
    float boxW = L.width * scale;
    std::vector<Piece> under, fills;
    // The outline width uses the x distance alone, in whole pixels and at least 1: distance 1 at
    // scale 0.4 rounds to 0 but still draws 1.
    int outline = std::max(1, (int)std::lround(st.effectDistance.x * scale));
    float dx = st.effectDistance.x * scale, dy = st.effectDistance.y * scale;
    const std::string& font = st.font;
    const std::string& lang = st.language;
    for (const TextLine& line : L.lines) {
        if (line.runs.empty()) continue;
        std::vector<float> widths;
        float lineW = 0;
        for (auto& r : line.runs) {
            widths.push_back(m_Fonts.Measure(font, lang, r, (float)px));
            lineW += widths.back();
        }
        // With a box of 200 and a line of 120, centred text starts at 40 and right-aligned text at
        // 80. A line wider than the box starts at a negative x.
        float x = st.alignment == TextAlignment::Left ? 0 : st.alignment == TextAlignment::Center ? (boxW - lineW) * 0.5f : boxW - lineW;
        float base = line.baseline * scale;
        for (size_t i = 0; i < line.runs.size(); ++i) {
            const TextRun& r = line.runs[i];
            float runX = x;
            // Advancing before the skips below lets a blank run, or one without a font, keep its
            // width in the line.
            x += widths[i];
            if (r.text.find_first_not_of(" \t") == std::string::npos) continue;
            TTF_Font* f = m_Fonts.Font(font, lang, r.face, px);
            if (!f) continue;
            m_Fonts.Prepare(f, r.script, r.rtl);
            Color c = r.hasColor ? r.color : Color::white();
            // Rendered opaque because the run's alpha is applied later through the piece; using it
            // here too would fade the text twice.
            SDL_Color fg{C8(c.r), C8(c.g), C8(c.b), 255};
            int top = (int)std::lround(base) - TTF_FontAscent(f);
            int left = (int)std::lround(runX);
            SDL_Surface* s = Argb(TTF_RenderUTF8_Blended(f, r.text.c_str(), fg));
            if (!s) continue;
            fills.push_back({s, left, top, 0, 0, {1, 1, 1, c.a}});
            Color ec = st.effectColor;
            SDL_Color efg{C8(ec.r), C8(ec.g), C8(ec.b), 255};
            if (st.effect == TextEffect::Outline) {
                TTF_Font* of = m_Fonts.Font(font, lang, r.face, px, outline);
                if (of) {
                    m_Fonts.Prepare(of, r.script, r.rtl);
                    if (SDL_Surface* o = Argb(TTF_RenderUTF8_Blended(of, r.text.c_str(), efg)))
                        under.push_back({o, left - outline, top - outline, 0, 0, {1, 1, 1, ec.a * c.a}});
                }
            } else if (st.effect == TextEffect::Shadow || st.effect == TextEffect::Outline8) {
                std::vector<std::pair<float, float>> offs{{dx, dy}};
                if (st.effect == TextEffect::Outline8)
                    offs = {{-dx, -dy}, {0, -dy}, {dx, -dy}, {-dx, 0}, {dx, 0}, {-dx, dy}, {0, dy}, {dx, dy}};
                // Every offset gets its own rendering because each piece owns and frees its
                // surface.
                for (auto [ox, oy] : offs)
                    if (SDL_Surface* sh = Argb(TTF_RenderUTF8_Blended(f, r.text.c_str(), efg)))
                        under.push_back({sh, left + (int)std::lround(ox), top + (int)std::lround(oy), 0, 0, {1, 1, 1, ec.a * c.a}});
            }
            if (r.strike) {
                int h = std::max(1, px / 12);
                fills.push_back({nullptr, left, (int)std::lround(base - px * 0.3f), (int)std::lround(widths[i]), h, c});
            }
        }
    }
    if (fills.empty()) {
        for (auto& p : under) SDL_FreeSurface(p.surface);
        return nullptr;
    }
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (auto* list : {&under, &fills})
        for (auto& p : *list) {
            int w = p.surface ? p.surface->w : p.w, h = p.surface ? p.surface->h : p.h;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x + w);
            y1 = std::max(y1, p.y + h);
        }
    int W = std::max(1, x1 - x0), H = std::max(1, y1 - y0);
    std::vector<float> canvas((size_t)W * (size_t)H * 4, 0.f);
    for (auto* list : {&under, &fills})
        for (auto& p : *list) {
            // Shifted so that the leftmost and topmost piece starts at 0 on the canvas; an x0 of
            // -2 moves everything right by 2 and is reported as offX.
            Piece q = p;
            q.x -= x0;
            q.y -= y0;
            Over(canvas, W, H, q);
            if (p.surface) SDL_FreeSurface(p.surface);
        }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    for (int y = 0; y < H; ++y) {
        Uint32* row = (Uint32*)((Uint8*)out->pixels + (size_t)y * (size_t)out->pitch);
        for (int x = 0; x < W; ++x) {
            const float* c = &canvas[((size_t)y * (size_t)W + (size_t)x) * 4];
            row[x] = ((Uint32)C8(c[3]) << 24) | ((Uint32)C8(c[0]) << 16) | ((Uint32)C8(c[1]) << 8) | C8(c[2]);
        }
    }
    SDL_UnlockSurface(out);
    offX = x0;
    offY = y0;
    return out;
}

}  // namespace engine::sdl
