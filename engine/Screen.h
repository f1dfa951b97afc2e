#pragma once

namespace engine {

// The game's view: the 640 x 1136 canvas, letterboxed into the window by the front end.
// width and height are the pixels of that letterboxed area (headless: 640 x 1136), so the
// aspect is always the canvas's. Screen points have their origin at the lower left, y up.
class Screen {
public:
    static constexpr int kCanvasWidth = 640;
    static constexpr int kCanvasHeight = 1136;

    static int width;
    static int height;
    static float dpi;  // 160 per canvas unit scale (a 50 dp banner is 50 canvas units)

    // pixels per canvas unit
    static float scale() { return (float)height / kCanvasHeight; }
    static float aspect() { return height > 0 ? (float)width / (float)height : 1.f; }
    // bumped whenever the size changes; sprite rasters follow it
    static int version();

    static void SetSize(int w, int h);
    static void Reset();  // back to the headless 640 x 1136
};

}  // namespace engine
