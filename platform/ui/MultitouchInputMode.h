#pragma once
// How touches reach the stage: as gestures, not at all, or as touch-point events.
#include "runtime/Reflect.h"

namespace platform::ui {

enum class MultitouchInputMode { GESTURE, NONE, TOUCH_POINT };

}  // namespace platform::ui

RT_ENUM(platform::ui::MultitouchInputMode, "platform.ui.MultitouchInputMode", "GESTURE", "NONE", "TOUCH_POINT")
