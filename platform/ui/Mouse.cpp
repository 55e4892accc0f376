/*
 * Remembers the requested pointer visibility in a flag and passes it to SDL only while the video
 * subsystem is up; visible() answers from the flag, so it works before SDL starts.
 */
#include "platform/ui/Mouse.h"

#include <SDL2/SDL.h>

namespace platform::ui {

namespace {
bool shown = true;
}

void Mouse::show() {
    shown = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void Mouse::hide() {
    shown = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

bool Mouse::visible() { return shown; }

}  // namespace platform::ui
