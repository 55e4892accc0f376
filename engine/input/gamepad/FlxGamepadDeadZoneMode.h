#pragma once
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad {

// How a stick is cut by the dead zone: each axis by its own value, or both by the length of
// the stick's (x, y).
enum class FlxGamepadDeadZoneMode { INDEPENDENT_AXES, CIRCULAR };

}  // namespace zazovu::input::gamepad

RT_ENUM(zazovu::input::gamepad::FlxGamepadDeadZoneMode, "zazovu.input.gamepad.FlxGamepadDeadZoneMode", "INDEPENDENT_AXES", "CIRCULAR")
