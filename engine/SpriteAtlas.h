#pragma once
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// The sprite registry: names to Sprite records. A sprite's size comes from its SVG's
// width / height (or viewBox); data/Sprites/sprites.json adds nine-slice insets, pivots,
// pixels per unit and sheet layouts. A missing or unreadable file logs one line and
// yields nullptr, so nothing is drawn in its place.
class SpriteAtlas {
public:
    static const Sprite* Get(const std::string& name);
    static const Sprite* ById(int id);
    static bool Exists(const std::string& name);
    // every sprite file present (sorted), e.g. to warm the atlas
    static std::vector<std::string> AllNames();
    // forget everything (a new data folder)
    static void Clear();
    // the size an SVG declares; false when the text is no SVG
    static bool ParseSvgSize(const std::string& svgText, float& width, float& height);
};

}  // namespace engine
