#pragma once
// Reading back a screenshot: pixels at canvas points (UI units, origin at the centre, y up,
// as the screens place things) and counts of pixels of a kind inside a box.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <functional>
#include <string>

#include "engine/Math.h"

class ShotPixels {
public:
    struct RGB {
        int r = 0, g = 0, b = 0;
    };
    explicit ShotPixels(const std::string& png) {
        if (SDL_Surface* raw = IMG_Load(png.c_str())) {
            m_S = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~ShotPixels() {
        if (m_S) SDL_FreeSurface(m_S);
    }
    ShotPixels(const ShotPixels&) = delete;
    ShotPixels& operator=(const ShotPixels&) = delete;

    bool ok() const { return m_S != nullptr; }
    // the pixel under a canvas point (640 x 1136 canvas, scale 1)
    RGB At(float x, float y) const {
        int px = (int)(320 + x), py = (int)(568 - y);
        if (!m_S || px < 0 || py < 0 || px >= m_S->w || py >= m_S->h) return {};
        auto* p = (Uint8*)m_S->pixels + py * m_S->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
    // how many pixels of the box (centre cx, cy; w x h canvas units) pass the test
    int Count(float cx, float cy, float w, float h, const std::function<bool(RGB)>& test) const {
        int n = 0;
        for (float y = cy - h / 2; y < cy + h / 2; y += 1)
            for (float x = cx - w / 2; x < cx + w / 2; x += 1) n += test(At(x, y));
        return n;
    }

    static bool Gold(RGB c) { return c.r > 200 && c.g > 140 && c.b < 150 && c.r - c.b > 90; }
    static bool White(RGB c) { return c.r > 240 && c.g > 240 && c.b > 240; }
    static bool Light(RGB c) { return c.r > 200 && c.g > 190 && c.b > 170; }

private:
    SDL_Surface* m_S = nullptr;
};
