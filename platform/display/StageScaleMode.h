#pragma once
// How the stage fits its content to the window; only NO_SCALE (the content keeps its pixel size) is acted on.
#include "runtime/Reflect.h"

namespace platform::display {

enum class StageScaleMode { EXACT_FIT, NO_BORDER, NO_SCALE, SHOW_ALL };

}  // namespace platform::display

RT_ENUM(platform::display::StageScaleMode, "platform.display.StageScaleMode", "EXACT_FIT", "NO_BORDER", "NO_SCALE", "SHOW_ALL")
