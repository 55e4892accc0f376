#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::debug {

// How the debugger's windows would be laid out.
enum class FlxDebuggerLayout { STANDARD, MICRO, BIG, TOP, LEFT, RIGHT };

}  // namespace zazovu::system::debug

RT_ENUM(zazovu::system::debug::FlxDebuggerLayout, "zazovu.system.debug.FlxDebuggerLayout", "STANDARD", "MICRO", "BIG", "TOP", "LEFT",
        "RIGHT")
