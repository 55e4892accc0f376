#pragma once
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad {

// The kinds of gamepad the platform tells apart.
enum class FlxGamepadModel { UNKNOWN, XBOX360, XBOXONE, PS3, PS4, PS5, SWITCH_PRO, VIRTUAL };

}  // namespace zazovu::input::gamepad

RT_ENUM(zazovu::input::gamepad::FlxGamepadModel, "zazovu.input.gamepad.FlxGamepadModel", "UNKNOWN", "XBOX360", "XBOXONE", "PS3", "PS4",
        "PS5", "SWITCH_PRO", "VIRTUAL")
