#pragma once
#include "engine/TextLayout.h"

struct SDL_Surface;

namespace engine::sdl {

class SdlFonts;

// Draws a laid-out text into an image: each run shaped with its face, script and direction,
// coloured by its markup (white where the label's own colour will tint it), with the
// outline or shadow under it.
class SdlText {
public:
    explicit SdlText(SdlFonts& fonts) : m_Fonts(fonts) {}
    // pixelScale: image pixels per layout unit. offsetX / offsetY: where the image's top left
    // corner lies from the layout box's top left, in pixels. Null when nothing can be drawn.
    SDL_Surface* Render(const TextLayoutResult& layout, float pixelScale, int& offsetX, int& offsetY);

private:
    SdlFonts& m_Fonts;
};

}  // namespace engine::sdl
