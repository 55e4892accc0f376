/*
 * Registers the debugger's layout enum and its root sprite class for reflection.
 */
#include "engine/system/debug/FlxDebugger.h"

#include "engine/system/debug/FlxDebuggerLayout.h"

RT_REGISTER_ENUM(zazovu::system::debug::FlxDebuggerLayout)

RT_REGISTER(zazovu::system::debug::FlxDebugger, "zazovu.system.debug.FlxDebugger", platform::display::Sprite) {}
