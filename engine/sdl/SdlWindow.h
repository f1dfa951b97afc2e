#pragma once
#include <functional>
#include <string>

namespace engine {
class App;
}

namespace engine::sdl {

struct WindowOptions {
    int width = 0, height = 0;  // 0: portrait, 90 % of the display's height
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool sound = true;
    bool pauseOnFocusLoss = true;
    long long maxFrames = -1;  // >= 0: quit after that many ticks
    // false: one tick and one frame per loop as fast as the machine draws, never waiting for
    // real time (a scripted session then takes as long as its drawing, on any machine)
    bool realTime = true;
    int ticksPerFrame = 1;  // with realTime false: ticks run before each frame is drawn
    std::string title = "Quillaby";
    // after each frame is shown; false ends the run (a scripted session drives the window)
    std::function<bool()> afterFrame;
};

// The window front end: the 640 x 1136 canvas letterboxed into a resizable (or full screen)
// window at its pixel size (high DPI through the renderer's output size); the mouse and the
// first finger are the pointer, Escape and the Android back key the back key; focus loss and
// minimising pause the App, their return resumes it. Ticks keep to real time and the frame
// is drawn after them. Returns the process exit code.
int RunWindow(App& app, const WindowOptions& options);

// Whether a window can be opened: false, with the reason, when SDL has no video device or
// would fall back to a driver that shows nothing (offscreen, dummy) without being asked to
// by SDL_VIDEODRIVER.
bool VideoAvailable(std::string& why);

// Runs `frames` ticks headless (no window, no X) and writes the last frame, drawn by the SDL
// software renderer at 640 x 1136 times scale, to a PNG. False (and a log line) on failure.
bool RenderScreenshot(App& app, int frames, const std::string& pngPath, float scale = 1);

}  // namespace engine::sdl
