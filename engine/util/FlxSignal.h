#pragma once
// The plain signal, whose listeners take no arguments.
#include "engine/util/FlxTypedSignal.h"

namespace zazovu::util {

using FlxSignal = FlxTypedSignal<void()>;

}  // namespace zazovu::util
