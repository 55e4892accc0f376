/*
 * Feeds controller mapping strings to SDL one by one, counting both added (1) and updated (0)
 * ones.
 */
#include "platform/ui/Gamepad.h"

#include <SDL.h>

namespace platform::ui {

rt::Int Gamepad::addMappings(const std::vector<std::string>& mappings) {
    rt::Int taken = 0;
    for (const std::string& mapping : mappings)
        if (SDL_GameControllerAddMapping(mapping.c_str()) >= 0) ++taken;
    return taken;
}

}  // namespace platform::ui
