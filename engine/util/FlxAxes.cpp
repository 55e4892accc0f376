/*
 * Registers the axis enum so that it is reachable by name.
 */
#include "engine/util/FlxAxes.h"

RT_REGISTER_ENUM(zazovu::util::FlxAxes)
