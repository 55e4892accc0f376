#pragma once
// What the window's drawing surface is asked to be; `type` empty lets the platform choose.
#include <optional>
#include <string>

#include "runtime/Dynamic.h"

namespace platform::app {

struct RenderContextAttributes {
    rt::Int antialiasing = 0;
    std::optional<rt::Int> background = 0;  // 0xRRGGBB; unset leaves the stage white
    rt::Int colorDepth = 32;
    bool depth = true;
    bool hardware = true;
    bool stencil = true;
    std::optional<std::string> type;
    bool vsync = false;

    // Stores a field named in a configuration record; false when there is no such field.
    bool setByName(const std::string& name, const rt::Dynamic& value);
    bool hasField(const std::string& name) const;
};

}  // namespace platform::app
