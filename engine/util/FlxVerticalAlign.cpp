/*
 * Gives each alignment its printable name and registers the enum by name.
 */
#include "engine/util/FlxVerticalAlign.h"

namespace zazovu::util {

std::string toString(FlxVerticalAlign value) { return "FlxVerticalAlign." + rt::enumName(value); }

}  // namespace zazovu::util

RT_REGISTER_ENUM(zazovu::util::FlxVerticalAlign)
