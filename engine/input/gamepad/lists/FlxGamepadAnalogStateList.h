#pragma once
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::input::gamepad::lists {

// Whether a pad's sticks are in a state (just moved out of the dead zone, or just back in): a
// stick counts when both its axes have the state, or one has it and the other rests.
class FlxGamepadAnalogStateList : public rt::Object {
    RT_CLASS(FlxGamepadAnalogStateList)
public:
    FlxGamepad* gamepad = nullptr;  // the owning pad
    rt::Int status = 0;

    void construct(rt::Int listStatus, FlxGamepad* owner) {
        status = listStatus;
        gamepad = owner;
    }

    bool checkRaw(rt::Int RawID, rt::Int Status) const { return gamepad && gamepad->checkStatusRaw(RawID, Status); }
    bool checkX(rt::Int ID) const;
    bool checkY(rt::Int ID) const;
    bool checkXY(rt::Int ID) const;

    bool get_LEFT_STICK() const { return checkXY(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    bool get_LEFT_STICK_X() const { return checkX(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    bool get_LEFT_STICK_Y() const { return checkY(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    bool get_RIGHT_STICK() const { return checkXY(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
    bool get_RIGHT_STICK_X() const { return checkX(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
    bool get_RIGHT_STICK_Y() const { return checkY(FlxGamepadInputID::RIGHT_ANALOG_STICK); }

private:
    const FlxGamepadAnalogStick* stick(rt::Int ID) const;
};

}  // namespace zazovu::input::gamepad::lists
