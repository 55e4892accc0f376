#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of an XInput controller, and of every controller of no known model.
// The model does not report GUIDE (raw -1), so nothing reads as GUIDE.
class XInputMapping : public FlxGamepadMapping {
    RT_CLASS(XInputMapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
};

}  // namespace zazovu::input::gamepad::mappings
