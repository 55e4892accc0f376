#pragma once
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::input::gamepad::lists {

// A pad's stick, trigger and pointer values by name, cut by the dead zone.
class FlxGamepadAnalogValueList : public rt::Object {
    RT_CLASS(FlxGamepadAnalogValueList)
public:
    FlxGamepad* gamepad = nullptr;  // the owning pad

    void construct(FlxGamepad* owner) { gamepad = owner; }

    rt::Float getAxis(rt::Int ID) const { return gamepad ? gamepad->getAxis(ID) : 0; }
    rt::Float getXAxis(rt::Int ID) const { return gamepad ? gamepad->getXAxis(ID) : 0; }
    rt::Float getYAxis(rt::Int ID) const { return gamepad ? gamepad->getYAxis(ID) : 0; }

    rt::Float get_LEFT_STICK_X() const { return getXAxis(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    rt::Float get_LEFT_STICK_Y() const { return getYAxis(FlxGamepadInputID::LEFT_ANALOG_STICK); }
    rt::Float get_RIGHT_STICK_X() const { return getXAxis(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
    rt::Float get_RIGHT_STICK_Y() const { return getYAxis(FlxGamepadInputID::RIGHT_ANALOG_STICK); }
    rt::Float get_LEFT_TRIGGER() const { return getAxis(FlxGamepadInputID::LEFT_TRIGGER); }
    rt::Float get_RIGHT_TRIGGER() const { return getAxis(FlxGamepadInputID::RIGHT_TRIGGER); }
    // Read whether or not the model has a pointer.
    rt::Float get_POINTER_X() const { return getAxis(FlxGamepadInputID::POINTER_X); }
    rt::Float get_POINTER_Y() const { return getAxis(FlxGamepadInputID::POINTER_Y); }
};

}  // namespace zazovu::input::gamepad::lists
