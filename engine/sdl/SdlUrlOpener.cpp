/*
 * Hands a URL to SDL; true means SDL reported no error.
 */
#include "engine/sdl/SdlUrlOpener.h"

#include <SDL2/SDL.h>

namespace engine::sdl {

bool SdlUrlOpener::Open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace engine::sdl
