#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {

// Nine-slice insets in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// One SVG under data/Sprites/, addressed by its file name without ".svg". Sizes are the
// SVG's own units; one unit is one canvas pixel when drawn 1:1. The pixels of the raster
// belong to the renderer (made at the scale the sprite is drawn at).
struct Sprite {
    int id = 0;  // registry index, > 0
    std::string name;
    std::string path;
    float width = 0, height = 0;
    float pixelsPerUnit = 100;        // sprite units per world unit in a SpriteRenderer
    Vector2 pivot{0.5f, 0.5f};        // normalised, from the lower left
    SpriteBorder border;
    int sheetColumns = 1, sheetRows = 1;  // particle texture sheets
};

}  // namespace engine
