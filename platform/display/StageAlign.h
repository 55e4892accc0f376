#pragma once
// Where the stage anchors its content in the window; stored for the game, which lays itself out.
#include "runtime/Reflect.h"

namespace platform::display {

enum class StageAlign { BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, LEFT, RIGHT, TOP, TOP_LEFT, TOP_RIGHT };

}  // namespace platform::display

RT_ENUM(platform::display::StageAlign, "platform.display.StageAlign", "BOTTOM", "BOTTOM_LEFT", "BOTTOM_RIGHT", "LEFT", "RIGHT", "TOP",
        "TOP_LEFT", "TOP_RIGHT")
