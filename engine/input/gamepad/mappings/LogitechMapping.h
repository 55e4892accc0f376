#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of a Logitech pad in its own numbering, labelled with the printed numbers.
class LogitechMapping : public FlxGamepadMapping {
    RT_CLASS(LogitechMapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
    std::optional<std::string> getInputLabel(rt::Int id) override;
};

}  // namespace zazovu::input::gamepad::mappings
