#pragma once
#include "runtime/Num.h"

namespace zazovu::input {

// The state codes an input holds, as plain integers.
struct FlxInputState {
    static constexpr rt::Int JUST_RELEASED = -1;
    static constexpr rt::Int RELEASED = 0;
    static constexpr rt::Int PRESSED = 1;
    static constexpr rt::Int JUST_PRESSED = 2;
};

}  // namespace zazovu::input
