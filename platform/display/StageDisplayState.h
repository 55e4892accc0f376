#pragma once
// Whether the stage fills the screen; both full-screen values mean a full-screen window.
#include "runtime/Reflect.h"

namespace platform::display {

enum class StageDisplayState { FULL_SCREEN, FULL_SCREEN_INTERACTIVE, NORMAL };

}  // namespace platform::display

RT_ENUM(platform::display::StageDisplayState, "platform.display.StageDisplayState", "FULL_SCREEN", "FULL_SCREEN_INTERACTIVE", "NORMAL")
