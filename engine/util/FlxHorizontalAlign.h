#pragma once
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::util {

// Where a box sits inside another along the horizontal axis.
enum class FlxHorizontalAlign { LEFT, CENTER, RIGHT };

// "FlxHorizontalAlign.LEFT" and so on.
std::string toString(FlxHorizontalAlign value);

}  // namespace zazovu::util

RT_ENUM(zazovu::util::FlxHorizontalAlign, "zazovu.util.FlxHorizontalAlign", "LEFT", "CENTER", "RIGHT")
