#pragma once
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::input::gamepad::mappings {

// A manufacturer tag a mapping can carry; nothing chooses one or reads it.
enum class Manufacturer { AdobeWindows, GooglePepper, Unknown };

// "Manufacturer.Unknown" and so on.
std::string toString(Manufacturer value);

}  // namespace zazovu::input::gamepad::mappings

RT_ENUM(zazovu::input::gamepad::mappings::Manufacturer, "zazovu.input.gamepad.mappings.Manufacturer", "AdobeWindows", "GooglePepper",
        "Unknown")
