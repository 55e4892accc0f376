#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of the left Joy-Con held sideways: its direction buttons serve as face buttons.
class SwitchJoyconLeftMapping : public FlxGamepadMapping {
    RT_CLASS(SwitchJoyconLeftMapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
    std::optional<std::string> getInputLabel(rt::Int id) override;
};

}  // namespace zazovu::input::gamepad::mappings
