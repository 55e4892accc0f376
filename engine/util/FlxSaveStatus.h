#pragma once
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::util {

// The outcome of a save write.
enum class FlxSaveStatus { SUCCESS, PENDING, ERROR };

// "FlxSaveStatus.SUCCESS" and so on.
inline std::string toString(FlxSaveStatus value) { return "FlxSaveStatus." + rt::enumName(value); }

}  // namespace zazovu::util

RT_ENUM(zazovu::util::FlxSaveStatus, "zazovu.util.FlxSaveStatus", "SUCCESS", "PENDING", "ERROR")
