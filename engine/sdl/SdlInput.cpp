/*
 * Turns SDL mouse, touch, wheel, key and text events into calls on the engine's Input queue.
 * Positions are first brought to window pixels and then passed through ToScreen, which relies on
 * the geometry last given to SetView, so SetView has to run before the first event and after each
 * change of window or viewport. The pressed button or finger is remembered between events, so a
 * press and its release come from one source.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/Input.h"

namespace engine::sdl {

// A scale of zero or less becomes 1, so mouse positions do not collapse onto one point.
void SdlInput::SetView(float ppp, int pixelW, int pixelH, const RectInt& vp) {
    m_PixelsPerPoint = ppp > 0 ? ppp : 1;
    m_PixelW = pixelW;
    m_PixelH = pixelH;
    m_View = vp;
}

// Puts the origin at the bottom left of the game area, y going up. With a viewport at x 100, y 50
// and 600 high, window pixel (300, 200) becomes (200, 450). Points on the letterbox bars are not
// clamped.
Vector2 SdlInput::ToScreen(float x, float y) const {
    return {x - (float)m_View.x, (float)(m_View.y + m_View.h) - y};
}

// The three ranges go by offset, so letters, digits and F1 to F12 must stay consecutive in Key:
// SDLK_c gives A + 2.
Key SdlInput::KeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return (Key)((int)Key::A + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return (Key)((int)Key::Alpha0 + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return (Key)((int)Key::F1 + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::None;
    }
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) return true;
            Vector2 p = ToScreen((float)e.button.x * m_PixelsPerPoint, (float)e.button.y * m_PixelsPerPoint);
            // While one button is held a press of another is ignored, and only the release of the
            // first ends it.
            if (e.type == SDL_MOUSEBUTTONDOWN && !m_FingerDown && !m_MouseDown) {
                m_MouseDown = true;
                m_MouseButton = button;
                Input::QueuePointerDown(p, button, e.button.clicks);
            } else if (e.type == SDL_MOUSEBUTTONUP && m_MouseDown && button == m_MouseButton) {
                m_MouseDown = false;
                Input::QueuePointerUp(p);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || m_FingerDown) return true;
            Input::QueuePointerMove(ToScreen((float)e.motion.x * m_PixelsPerPoint, (float)e.motion.y * m_PixelsPerPoint));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // finger positions are fractions of the window
            Vector2 p = ToScreen(e.tfinger.x * (float)m_PixelW, e.tfinger.y * (float)m_PixelH);
            if (e.type == SDL_FINGERDOWN) {
                if (m_FingerDown || m_MouseDown) return true;  // one pointer only
                m_FingerDown = true;
                // Motion and lift events must carry this id, so a second finger cannot move or end
                // the press.
                m_Finger = e.tfinger.fingerId;
                Input::QueuePointerDown(p);
            } else if (m_FingerDown && e.tfinger.fingerId == m_Finger) {
                if (e.type == SDL_FINGERMOTION) {
                    Input::QueuePointerMove(p);
                } else {
                    m_FingerDown = false;
                    Input::QueuePointerUp(p);
                }
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // preciseY carries fractions of a step; when it is zero the whole-step value is used.
            float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : (float)e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            Input::QueueScroll({0, y});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its down event; dropping those leaves one down per press.
            if (e.key.repeat) return true;
            Key k = KeyOf(e.key.keysym.sym);
            if (k != Key::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT: Input::QueueText(e.text.text); return true;
        default: return false;
    }
}

}  // namespace engine::sdl
