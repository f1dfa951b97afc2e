/*
 * Runs an App from outside, either in a window loop or headless for a single PNG. Both clear
 * renderPhase while they run, so drawing happens once after a batch of ticks, and put it back
 * afterwards. Each pass of the window loop handles events, turns elapsed time into fixed steps,
 * draws, serves queued captures and presents. The renderer, audio, device and URL services are
 * installed globally, so they are taken out again before the SDL objects beneath them are
 * destroyed.
 */
#include "engine/sdl/SdlWindow.h"

#include <functional>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <memory>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlUrlOpener.h"

namespace engine::sdl {

namespace {

// the canvas letterboxed into the output
RectInt Letterbox(int w, int h) {
    // The smaller ratio makes the whole canvas fit: a 640 x 1136 canvas in a 1280 x 1136 output
    // has ratios 2 and 1, so it stays 640 wide with 320 pixels free on each side. The minimum of 1
    // keeps the viewport from being empty.
    float s = std::min((float)w / Screen::kCanvasWidth, (float)h / Screen::kCanvasHeight);
    int vw = std::max(1, (int)std::lround(Screen::kCanvasWidth * s)), vh = std::max(1, (int)std::lround(Screen::kCanvasHeight * s));
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

// Gives screen, graphics and input the same viewport, so they must be updated together. Output
// pixels and window units differ on high-DPI displays: 1280 pixels across a 640-unit window gives
// input a factor of 2. A zero window width falls back to 1 to avoid the division.
void UseOutput(SDL_Renderer* r, SDL_Window* win, SdlInput& input) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_GetWindowSize(win, &pw, &ph);
    RectInt vp = Letterbox(w, h);
    Screen::SetSize(vp.w, vp.h);
    Graphics::SetWindow(w, h, vp);
    input.SetView(pw > 0 ? (float)w / (float)pw : 1.f, w, h, vp);
}

}  // namespace

// Tries the video subsystem for real and shuts it down again. The reason is written only when the
// result is false.
bool VideoAvailable(std::string& why) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as unset.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // nothing to show a window on (as over ssh); asking SDL would only add its drivers' noise
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // X only: no Wayland probe, which would print its own complaint about a missing session
    if (!set("SDL_VIDEODRIVER") && !set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Copied before the subsystem quits, because afterwards there is no current driver to ask
    // about.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if ((asked && *asked) || (driver != "offscreen" && driver != "dummy")) return true;
    why = "only the '" + driver + "' video driver, which shows nothing";
    return false;
}

int RunWindow(App& app, const WindowOptions& opt) {
    // Stops SDL from making touch events out of the mouse and mouse events out of touches, which
    // would deliver one press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: SDL_Init failed: ") + SDL_GetError());
        return 1;
    }
    TTF_Init();
    int w = opt.width, h = opt.height;
    if (w <= 0 || h <= 0) {
        // These values stand if the display query fails: 90 % of 1136 gives a height of 1022, and
        // the canvas ratio then a width of 575.
        SDL_Rect usable{0, 0, 640, 1136};
        SDL_GetDisplayUsableBounds(0, &usable);
        h = std::max(400, (int)(usable.h * 0.9f));
        w = h * Screen::kCanvasWidth / Screen::kCanvasHeight;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (opt.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* win = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        TTF_Quit();
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | (opt.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Without a working accelerated driver the window still opens, drawn by the CPU.
    if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("Window: no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(win);
        TTF_Quit();
        SDL_Quit();
        return 1;
    }
    auto renderer = std::make_shared<SdlRenderer>(r);
    Graphics::SetRenderer(renderer);
    std::shared_ptr<SdlAudioBackend> audio;
    if (opt.sound) {
        audio = std::make_shared<SdlAudioBackend>();
        Audio::SetBackend(audio);
    }
    Url::SetOpener(std::make_shared<SdlUrlOpener>());
    SdlInput input;
    UseOutput(r, win, input);
    Input::Attach(app);
    auto keepRender = app.renderPhase;
    app.renderPhase = nullptr;  // drawn once after the ticks of a loop, below
    // the clipboard and frame captures the game can ask of the device
    std::vector<std::pair<std::string, std::function<void(bool)>>> captures;
    Device::Backend device;
    device.setClipboardText = [](const std::string& t) { return SDL_SetClipboardText(t.c_str()) == 0; };
    device.getClipboardText = [] {
        // SDL allocates this string, so it is copied and then released with SDL_free; null becomes
        // an empty string.
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    };
    // Only queues the request, since the pixels exist once a frame has been drawn. The loop below
    // writes the file and calls done with the outcome.
    device.captureFrame = [&captures](const std::string& png, std::function<void(bool)> done) {
        captures.emplace_back(png, std::move(done));
    };
    Device::SetBackend(device);

    const double step = Time::kFrameStep;
    const double freq = (double)SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double acc = 0;
    // A window that has never had focus does not pause on losing it, so a run started in the
    // background keeps going.
    bool hadFocus = (SDL_GetWindowFlags(win) & SDL_WINDOW_INPUT_FOCUS) != 0;
    // Two separate reasons to pause: restoring the window must not resume it while focus is still
    // away, and regaining focus must not resume it while minimised.
    bool minimised = false, focusPaused = false;
    bool fullscreen = opt.fullscreen;
    // Pausing first queues a pointer cancel, because the release of a held press would not reach
    // the game while input is dropped. Restarting the clock and clearing acc keeps the paused time
    // from being run as ticks on return.
    auto setPaused = [&](bool p) {
        if (p == app.paused()) return;
        if (p) Input::QueuePointerCancel();
        app.SetPaused(p);
        if (audio) audio->SetPaused(p);
        last = SDL_GetPerformanceCounter();
        acc = 0;
    };
    bool running = true;
    const int64_t firstFrame = app.frame();
    while (running && !app.quitRequested()) {
        SDL_Event e;
        // While paused, waits up to 100 ms for an event instead of spinning; the rest of the queue
        // is then drained without waiting.
        bool any = app.paused() ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e);
        while (any) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (opt.pauseOnFocusLoss && hadFocus) {
                            focusPaused = true;
                            setPaused(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        hadFocus = true;
                        focusPaused = false;
                        if (!minimised) setPaused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        setPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised = false;
                        if (!focusPaused) setPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UseOutput(r, win, input);
                        break;
                    default: break;
                }
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                       (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                // Handled in its own branch, so the shortcut works while paused and its key press
                // is not passed on to the game.
                fullscreen = !fullscreen;
                SDL_SetWindowFullscreen(win, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                UseOutput(r, win, input);
            } else if (!app.paused()) {
                input.Handle(e);
            }
            any = SDL_PollEvent(&e);
        }
        if (!running) break;
        if (app.paused()) {
            // A paused App gets this call in place of Step, and no frame is drawn.
            app.DeviceTick();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        // Time is saved up and spent in whole steps: 2.4 steps run two ticks and leave 0.4 for the
        // next pass.
        acc += (double)(now - last) / freq;
        last = now;
        acc = std::min(acc, 0.25);  // after a stall: slow down rather than race
        // The extra half step absorbs rounding: ticksPerFrame 2 gives 2.5 steps, so two ticks run,
        // and the remainder is overwritten on the next pass.
        if (!opt.realTime) acc = step * (std::clamp(opt.ticksPerFrame, 1, 8) + 0.5);
        int ticks = 0;
        // Counted from firstFrame, so ticks the App ran earlier do not use up the limit. The tick
        // loop tests it again so that a batch cannot overshoot.
        if (opt.maxFrames >= 0 && app.frame() - firstFrame >= opt.maxFrames) break;
        while (acc >= step && ticks < 8 && !app.quitRequested() && (opt.maxFrames < 0 || app.frame() - firstFrame < opt.maxFrames)) {
            app.Step();
            acc -= step;
            ++ticks;
        }
        if (ticks > 0) {
            UseOutput(r, win, input);
            Graphics::RenderFrame();
            // Must come between drawing and presenting, because SDL does not keep the back
            // buffer's contents after a present. A failure to create, read or save the image
            // reaches done as false.
            for (auto& [png, done] : captures) {
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(r, &w, &h);
                SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
                bool ok = shot && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
                          IMG_SavePNG(shot, png.c_str()) == 0;
                if (shot) SDL_FreeSurface(shot);
                if (done) done(ok);
            }
            captures.clear();
            SDL_RenderPresent(r);
            if (opt.afterFrame && !opt.afterFrame()) running = false;
        } else if (!opt.vsync) {
            SDL_Delay(1);
        } else {
            // Sleeps half the time left until the next step, leaving room for a sleep that runs
            // long: with 10 ms to go it waits 5.
            SDL_Delay((Uint32)std::max(0.0, (step - acc) * 1000 * 0.5));
        }
    }
    if (!app.quitRequested()) app.Quit();
    // The capture callback refers to the local queue, so the backend must not outlive this
    // function.
    Device::SetBackend({});
    app.renderPhase = keepRender;
    app.inputPhase = nullptr;
    Graphics::SetRenderer(nullptr);
    Audio::SetBackend(nullptr);
    Url::SetOpener(nullptr);
    // Released after Graphics lets go of it and before SDL_DestroyRenderer, as its textures belong
    // to that renderer.
    renderer.reset();
    audio.reset();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    TTF_Quit();
    SDL_Quit();
    return 0;
}

// Draws into a surface in memory. However many ticks run, only the state after the last one is
// drawn.
bool RenderScreenshot(App& app, int frames, const std::string& png, float scale) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!TTF_WasInit()) TTF_Init();
    scale = std::clamp(scale, 0.1f, 4.f);
    // A scale of 0.5 gives 320 x 568 on the 640 x 1136 canvas. The image has the canvas's shape,
    // so the viewport below fills it without borders.
    int w = (int)std::lround(Screen::kCanvasWidth * scale), h = (int)std::lround(Screen::kCanvasHeight * scale);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        Log::Error(std::string("Screenshot: no software renderer: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    Screen::SetSize(w, h);
    Graphics::SetWindow(w, h, {0, 0, w, h});
    auto renderer = std::make_shared<SdlRenderer>(r);
    Graphics::SetRenderer(renderer);
    Input::Attach(app);
    auto keepRender = app.renderPhase;
    app.renderPhase = nullptr;
    app.RunFrames(std::max(0, frames));
    Graphics::RenderFrame();
    // SDL may still hold batched draw calls; flushing puts them into the surface before its pixels
    // are saved directly.
    SDL_RenderFlush(r);
    bool ok = IMG_SavePNG(surface, png.c_str()) == 0;
    if (!ok) Log::Error("Screenshot: cannot write " + png + ": " + IMG_GetError());
    app.renderPhase = keepRender;
    Graphics::SetRenderer(nullptr);
    // Torn down from the top: the wrapper, the SDL renderer it uses, then the surface that
    // renderer draws into.
    renderer.reset();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine::sdl
