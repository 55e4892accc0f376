#pragma once
// The group of any engine objects, as states and most containers use it.
#include "engine/group/FlxTypedGroup.h"

namespace zazovu::group {

using FlxGroup = FlxTypedGroup<FlxBasic>;

}  // namespace zazovu::group
