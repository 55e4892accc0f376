#pragma once
#include "runtime/Reflect.h"

namespace zazovu::util {

// The axis choice of operations such as centring on the screen.
enum class FlxAxes { X, Y, XY };

}  // namespace zazovu::util

RT_ENUM(zazovu::util::FlxAxes, "zazovu.util.FlxAxes", "X", "Y", "XY")
