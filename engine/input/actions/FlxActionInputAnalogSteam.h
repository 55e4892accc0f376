#pragma once
#include "engine/input/actions/FlxActionInputAnalog.h"

namespace zazovu::input::actions {

// An analog Steam action; with no Steam layer it never moves.
class FlxActionInputAnalogSteam : public FlxActionInputAnalog {
    RT_CLASS(FlxActionInputAnalogSteam)
public:
    void construct(rt::Int actionHandle, rt::Int triggerState, rt::Int axisCode = FlxAnalogAxis::EITHER,
                   rt::Int deviceIndex = FlxInputDeviceID::ALL) {
        FlxActionInputAnalog::construct(FlxInputDevice::STEAM_CONTROLLER, actionHandle, triggerState, axisCode, deviceIndex);
    }
    void update() override {}
};

}  // namespace zazovu::input::actions
