#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

namespace engine {
struct Sprite;
}

namespace engine::sdl {

// Sprites rasterised from their SVG by SDL2_image at the scale they are drawn at, packed
// into atlas pages. A sprite drawn bigger than its raster is drawn again at the larger
// scale (in steps, so a tween does not redraw it every frame); Reset drops every raster
// (the window's scale changed). Edges are extruded into a 2 pixel gutter so tiles meet
// without seams. A file that does not rasterise logs one line and is not drawn.
class SdlAtlas {
public:
    static constexpr int kPad = 2;
    struct Entry {
        SDL_Texture* page = nullptr;
        SDL_Rect rect{};  // the image, inside the gutter
        float factor = 0;  // pixels per sprite unit of the raster
        bool opaque = false;
        bool failed = false;
    };

    SdlAtlas(SDL_Renderer* renderer, int pageSize = 2048);
    ~SdlAtlas();
    SdlAtlas(const SdlAtlas&) = delete;
    SdlAtlas& operator=(const SdlAtlas&) = delete;

    // null: this sprite cannot be drawn
    const Entry* Get(const Sprite& sprite, float pixelScale);
    void Reset();

    int pageSize() const { return m_PageSize; }
    int pageCount() const { return (int)m_Pages.size(); }
    int rasterCount() const { return m_Rasters; }
    std::function<void(SDL_Texture*)> onPageCreated, onPageDestroyed;

    static float Bucket(float factor);

private:
    struct Shelf {
        int y, h, x;
    };
    struct Page {
        SDL_Texture* tex;
        std::vector<Shelf> shelves;
        int bottom = 0;
    };
    bool Place(int w, int h, Page*& page, SDL_Rect& at);
    SDL_Surface* Rasterise(const Sprite& s, int w, int h);

    SDL_Renderer* m_R;
    int m_PageSize;
    std::vector<Page> m_Pages;
    std::unordered_map<int, Entry> m_Entries;  // by sprite id
    std::unordered_map<int, std::string> m_Files;  // SVG text by sprite id
    std::unordered_map<int, bool> m_Logged;
    int m_Rasters = 0;
};

}  // namespace engine::sdl
