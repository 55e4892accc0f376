#pragma once
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad {

// Whether a stick's movement also presses its four direction buttons: BOTH and ONLY_DIGITAL
// press them (the values stay readable either way), ONLY_ANALOG does not.
enum class FlxAnalogToDigitalMode { BOTH, ONLY_DIGITAL, ONLY_ANALOG };

}  // namespace zazovu::input::gamepad

RT_ENUM(zazovu::input::gamepad::FlxAnalogToDigitalMode, "zazovu.input.gamepad.FlxAnalogToDigitalMode", "BOTH", "ONLY_DIGITAL",
        "ONLY_ANALOG")
