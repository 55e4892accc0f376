/*
 * Builds an alignment's printed name and registers the enum for lookup by name.
 */
#include "engine/util/FlxHorizontalAlign.h"

namespace zazovu::util {

std::string toString(FlxHorizontalAlign value) { return "FlxHorizontalAlign." + rt::enumName(value); }

}  // namespace zazovu::util

RT_REGISTER_ENUM(zazovu::util::FlxHorizontalAlign)
