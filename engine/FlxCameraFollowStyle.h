#pragma once
#include <string>

#include "runtime/Reflect.h"

namespace zazovu {

// How a camera keeps its target in view: the shape of the dead zone that `follow` builds.
enum class FlxCameraFollowStyle { LOCKON, PLATFORMER, TOPDOWN, TOPDOWN_TIGHT, SCREEN_BY_SCREEN, NO_DEAD_ZONE };

// "FlxCameraFollowStyle.LOCKON" and so on.
std::string toString(FlxCameraFollowStyle style);

}  // namespace zazovu

RT_ENUM(zazovu::FlxCameraFollowStyle, "zazovu.FlxCameraFollowStyle", "LOCKON", "PLATFORMER", "TOPDOWN", "TOPDOWN_TIGHT", "SCREEN_BY_SCREEN",
        "NO_DEAD_ZONE")
