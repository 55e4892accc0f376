#pragma once
// The platform's controller database: mapping strings in SDL's game-controller format, each
// naming a device by its GUID and saying which of its raw buttons, axes and hat directions play
// the controls of the standard layout, for devices that do not describe their own.
#include <string>
#include <vector>

#include "runtime/Num.h"

namespace platform::ui {

class Gamepad {
public:
    // Hands each string to the database, in order (a later string for a device already listed
    // replaces its layout); answers how many the database took. A string it rejects changes
    // nothing, and nothing else reads the answer.
    static rt::Int addMappings(const std::vector<std::string>& mappings);
};

// The 46 built-in mappings the window hands over when it is made, in list order. Every one
// carries "platform:Windows", so the database applies none of them on another system.
std::vector<std::string> builtInGamepadMappings();

}  // namespace platform::ui
