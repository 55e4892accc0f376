/*
 * Turns the logical ids the game asks about into the numbers of one fixed raw layout, and
 * registers the mapping and its stick type by name. Buttons, triggers and sticks have separate
 * lookups, so an id sent to the wrong one gets -1 or null instead of another input's number.
 * construct must run before getAnalogStick, which hands out the sticks made there.
 */
#include "engine/input/gamepad/FlxGamepadMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::input::gamepad {

void FlxGamepadMapping::construct() {
    leftStick = rt::make<FlxGamepadAnalogStick>(0, 1);
    rightStick = rt::make<FlxGamepadAnalogStick>(2, 3);
}

rt::Int FlxGamepadMapping::getRawID(rt::Int id) {
    using ID = FlxGamepadInputID;
    switch (id) {
        case ID::A: return 0;
        case ID::B: return 1;
        case ID::X: return 2;
        case ID::Y: return 3;
        case ID::BACK: return 4;
        case ID::GUIDE: return 5;
        case ID::START: return 6;
        case ID::LEFT_STICK_CLICK: return 7;
        case ID::RIGHT_STICK_CLICK: return 8;
        case ID::LEFT_SHOULDER: return 9;
        case ID::RIGHT_SHOULDER: return 10;
        // The pad counts up, down, left, right, but the stick directions below count up, right,
        // down, left: raw 12 is down, while raw 18 is right.
        case ID::DPAD_UP: return 11;
        case ID::DPAD_DOWN: return 12;
        case ID::DPAD_LEFT: return 13;
        case ID::DPAD_RIGHT: return 14;
        case ID::LEFT_TRIGGER_BUTTON: return 15;
        case ID::RIGHT_TRIGGER_BUTTON: return 16;
        case ID::LEFT_STICK_DIGITAL_UP: return 17;
        case ID::LEFT_STICK_DIGITAL_RIGHT: return 18;
        case ID::LEFT_STICK_DIGITAL_DOWN: return 19;
        case ID::LEFT_STICK_DIGITAL_LEFT: return 20;
        case ID::RIGHT_STICK_DIGITAL_UP: return 21;
        case ID::RIGHT_STICK_DIGITAL_RIGHT: return 22;
        case ID::RIGHT_STICK_DIGITAL_DOWN: return 23;
        case ID::RIGHT_STICK_DIGITAL_LEFT: return 24;
        default: return -1;
    }
}

// The stick axes, 0 to 3, are not answered here; they are the x and y of the stick that
// getAnalogStick returns.
rt::Int FlxGamepadMapping::getRawAxisID(rt::Int id) {
    if (id == FlxGamepadInputID::LEFT_TRIGGER) return 4;
    if (id == FlxGamepadInputID::RIGHT_TRIGGER) return 5;
    return -1;
}

rt::Ref<FlxGamepadAnalogStick> FlxGamepadMapping::getAnalogStick(rt::Int id) {
    if (id == FlxGamepadInputID::LEFT_ANALOG_STICK) return leftStick;
    if (id == FlxGamepadInputID::RIGHT_ANALOG_STICK) return rightStick;
    return nullptr;
}

}  // namespace zazovu::input::gamepad

RT_REGISTER(zazovu::input::gamepad::FlxGamepadAnalogStick, "zazovu.input.gamepad.FlxGamepadAnalogStick", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
}

RT_REGISTER(zazovu::input::gamepad::FlxGamepadMapping, "zazovu.input.gamepad.FlxGamepadMapping", rt::Object) {
    RT_FIELD(c, leftStick);
    RT_FIELD(c, rightStick);
    RT_METHOD(c, getRawID);
    RT_METHOD(c, getRawAxisID);
    RT_METHOD(c, getAnalogStick);
}
