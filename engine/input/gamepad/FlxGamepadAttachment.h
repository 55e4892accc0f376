#pragma once
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad {

// The accessory plugged into a controller; only the Wii remote's mappings change with it.
enum class FlxGamepadAttachment { WII_NUNCHUCK, WII_CLASSIC_CONTROLLER, NONE };

}  // namespace zazovu::input::gamepad

RT_ENUM(zazovu::input::gamepad::FlxGamepadAttachment, "zazovu.input.gamepad.FlxGamepadAttachment", "WII_NUNCHUCK", "WII_CLASSIC_CONTROLLER",
        "NONE")
