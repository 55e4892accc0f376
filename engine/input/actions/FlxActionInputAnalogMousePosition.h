#pragma once
#include "engine/input/actions/FlxActionInputAnalog.h"

namespace zazovu::input::actions {

// The mouse's position; its flags report a change of position, not a position away from 0.
class FlxActionInputAnalogMousePosition : public FlxActionInputAnalog {
    RT_CLASS(FlxActionInputAnalogMousePosition)
public:
    void construct(rt::Int triggerState, rt::Int axisCode = FlxAnalogAxis::EITHER) {
        FlxActionInputAnalog::construct(FlxInputDevice::MOUSE, -1, triggerState, axisCode);
    }
    void update() override;
    void updateValues(rt::Float newX, rt::Float newY) override;
};

}  // namespace zazovu::input::actions
