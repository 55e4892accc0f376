#include "platform/ui/Multitouch.h"

#include <SDL2/SDL.h>

namespace platform::ui {

RT_REGISTER_ENUM(MultitouchInputMode)

int Multitouch::maxTouchPoints() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    // SDL does not say how many fingers a device follows; ten is what touch screens report.
    return SDL_GetNumTouchDevices() > 0 ? 10 : 0;
}

}  // namespace platform::ui
