#pragma once
// Whether a text field resizes to its text, and which side stays in place when it does.
#include "runtime/Reflect.h"

namespace platform::text {

enum class TextFieldAutoSize { CENTER = 0, LEFT = 1, NONE = 2, RIGHT = 3 };

}  // namespace platform::text

RT_ENUM(platform::text::TextFieldAutoSize, "platform.text.TextFieldAutoSize", "CENTER", "LEFT", "NONE", "RIGHT")
