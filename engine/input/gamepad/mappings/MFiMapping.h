#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of an MFi controller.
// The triggers' raw ids 4 and 5 map back to the triggers, as on the PS4 pad.
class MFiMapping : public FlxGamepadMapping {
    RT_CLASS(MFiMapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
};

}  // namespace zazovu::input::gamepad::mappings
