#pragma once
#include <string>

#include "engine/input/FlxInput.h"
#include "engine/input/actions/FlxActionInput.h"

namespace zazovu::input::actions {

// A gamepad button of one pad, the first active pad or all pads, sampled into a state of its
// own at each evaluation: a just-state refers to the previous evaluation, not to the frame.
class FlxActionInputDigitalGamepad : public FlxActionInputDigital {
    RT_CLASS(FlxActionInputDigitalGamepad)
public:
    rt::Ref<FlxInput> input;

    void construct(rt::Int buttonID, rt::Int triggerState, rt::Int gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    void update() override;
    bool check(const rt::Ref<FlxAction>& action) override;
    std::string toString() override;
};

}  // namespace zazovu::input::actions
