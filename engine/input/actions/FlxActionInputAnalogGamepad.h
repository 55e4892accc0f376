#pragma once
#include "engine/input/actions/FlxActionInputAnalog.h"

namespace zazovu::input::actions {

// A stick, a trigger, a pointer axis or the directional pad of one gamepad (or the first active
// one). All pads at once has no single value, so ALL never updates.
class FlxActionInputAnalogGamepad : public FlxActionInputAnalog {
    RT_CLASS(FlxActionInputAnalogGamepad)
public:
    void construct(rt::Int id, rt::Int triggerState, rt::Int axisCode = FlxAnalogAxis::EITHER,
                   rt::Int gamepadID = FlxInputDeviceID::FIRST_ACTIVE) {
        FlxActionInputAnalog::construct(FlxInputDevice::GAMEPAD, id, triggerState, axisCode, gamepadID);
    }
    void update() override;
};

}  // namespace zazovu::input::actions
