#pragma once
#include "runtime/Reflect.h"

namespace zazovu::util {

// The outcome of a save write.
enum class FlxSaveStatus { SUCCESS, PENDING, ERROR };

}  // namespace zazovu::util

RT_ENUM(zazovu::util::FlxSaveStatus, "zazovu.util.FlxSaveStatus", "SUCCESS", "PENDING", "ERROR")
