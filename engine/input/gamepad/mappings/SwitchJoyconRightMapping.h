#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of the right Joy-Con held sideways.
class SwitchJoyconRightMapping : public FlxGamepadMapping {
    RT_CLASS(SwitchJoyconRightMapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
    std::optional<std::string> getInputLabel(rt::Int id) override;
};

}  // namespace zazovu::input::gamepad::mappings
