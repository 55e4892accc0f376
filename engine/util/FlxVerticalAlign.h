#pragma once
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::util {

// Where a box sits inside another along the vertical axis.
enum class FlxVerticalAlign { TOP, CENTER, BOTTOM };

// "FlxVerticalAlign.TOP" and so on.
std::string toString(FlxVerticalAlign value);

}  // namespace zazovu::util

RT_ENUM(zazovu::util::FlxVerticalAlign, "zazovu.util.FlxVerticalAlign", "TOP", "CENTER", "BOTTOM")
