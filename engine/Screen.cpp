/*
 * Keeps the view size, ignoring non-positive or unchanged sizes, and counts each real change.
 */
#include "engine/Screen.h"

namespace engine {

namespace {
int g_Version = 0;
}

int Screen::width = Screen::kCanvasWidth;
int Screen::height = Screen::kCanvasHeight;
float Screen::dpi = 160;

int Screen::version() { return g_Version; }

void Screen::SetSize(int w, int h) {
    if (w <= 0 || h <= 0 || (w == width && h == height)) return;
    width = w;
    height = h;
    // Needs the new height: 2272 gives scale 2 and dpi 320.
    dpi = 160.f * scale();
    ++g_Version;
}

void Screen::Reset() { SetSize(kCanvasWidth, kCanvasHeight); }

}  // namespace engine
