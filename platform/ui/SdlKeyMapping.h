#pragma once
// Turns SDL's key reports into the key code, character code and location that keyboard
// events carry.
#include <cstdint>

#include "runtime/Num.h"

namespace platform::ui {

struct MappedKey {
    rt::Int keyCode = 0;  // 0: a key with no code of ours
    rt::Int charCode = 0;
    rt::Int location = 0;
};

class SdlKeyMapping {
public:
    // sym, scancode and modifiers are SDL's SDL_Keycode, SDL_Scancode and SDL_Keymod values.
    static MappedKey map(std::int32_t sym, std::int32_t scancode, std::uint16_t modifiers);
};

}  // namespace platform::ui
