#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of a PS4 controller.
// The triggers' raw ids 4 and 5 map back to the triggers, so that a trigger press can be
// captured like any other button.
class PS4Mapping : public FlxGamepadMapping {
    RT_CLASS(PS4Mapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
    std::optional<std::string> getInputLabel(rt::Int id) override;
};

}  // namespace zazovu::input::gamepad::mappings
