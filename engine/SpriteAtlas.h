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
    // the size the SVG file at path declares, read as Get reads it: false when the file
    // cannot be opened (missing) or its text is no SVG (unreadable)
    enum class FileSize { Read, Missing, Unreadable };
    static FileSize ReadSvgSize(const std::string& path, float& width, float& height);

    // Sizes read ahead from the files of one data folder (a table a tool made from them at
    // build time), sorted by name: Get takes a listed sprite's size from it instead of
    // opening its file, while the data folder is that one. nullptr stops it.
    struct KnownSize {
        const char* name;
        float width, height;
    };
    static void UseKnownSizes(const std::string& dataDir, const KnownSize* sizes, size_t count);
};

}  // namespace engine
