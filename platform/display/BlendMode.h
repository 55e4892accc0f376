#pragma once
// How drawn pixels combine with the pixels under them. A missing blend mode (null) means NORMAL.
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace platform::display {

enum class BlendMode {
    ADD,
    ALPHA,
    DARKEN,
    DIFFERENCE,
    ERASE,
    HARDLIGHT,
    INVERT,
    LAYER,
    LIGHTEN,
    MULTIPLY,
    NORMAL,
    OVERLAY,
    SCREEN,
    SHADER,
    SUBTRACT
};

// The mode's lower-case text ("add", "normal", …).
std::string blendModeText(BlendMode mode);
// The mode named by that text, or none for an unknown text.
std::optional<BlendMode> parseBlendMode(const std::string& text);

}  // namespace platform::display

RT_ENUM(platform::display::BlendMode, "platform.display.BlendMode", "ADD", "ALPHA", "DARKEN", "DIFFERENCE", "ERASE", "HARDLIGHT", "INVERT",
        "LAYER", "LIGHTEN", "MULTIPLY", "NORMAL", "OVERLAY", "SCREEN", "SHADER", "SUBTRACT")
