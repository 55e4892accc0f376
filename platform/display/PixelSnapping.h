#pragma once
// Whether a bitmap display object is moved onto whole pixels when drawn.
#include "runtime/Reflect.h"

namespace platform::display {

enum class PixelSnapping { NEVER, ALWAYS, AUTO };

}  // namespace platform::display

RT_ENUM(platform::display::PixelSnapping, "platform.display.PixelSnapping", "NEVER", "ALWAYS", "AUTO")
