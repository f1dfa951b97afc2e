#pragma once
#include <SDL2/SDL.h>

#include "engine/Key.h"
#include "engine/Rect.h"

namespace engine::sdl {

// SDL events to the engine's input queue. One pointer: the left mouse button or the first
// finger; mouse events that SDL makes up from touches are dropped, so a touch counts once.
class SdlInput {
public:
    // window points -> pixels, the window's size in pixels and the letterboxed game area in it
    void SetView(float pixelsPerPoint, int pixelWidth, int pixelHeight, const RectInt& viewport);
    // true when the event was input
    bool Handle(const SDL_Event& e);
    static Key KeyOf(SDL_Keycode k);

private:
    Vector2 ToScreen(float windowX, float windowY) const;  // window pixels -> screen pixels
    float m_PixelsPerPoint = 1;
    RectInt m_View;
    int m_PixelW = 0, m_PixelH = 0;
    SDL_FingerID m_Finger = 0;
    bool m_FingerDown = false;
    bool m_MouseDown = false;
    int m_MouseButton = 0;  // 0 left, 1 right, 2 middle
};

}  // namespace engine::sdl
