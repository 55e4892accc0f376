/*
 * Holds the number table for a Logitech pad: buttons from 0 to 11, the directional pad from 16 to
 * 19 and the stick directions from 24 to 31.
 */
#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of a Logitech pad, whose buttons are numbered, and its sticks.
class LogitechID : public rt::Object {
    RT_CLASS(LogitechID)
public:
    static constexpr rt::Int ONE = 0;
    static constexpr rt::Int TWO = 1;
    static constexpr rt::Int THREE = 2;
    static constexpr rt::Int FOUR = 3;
    static constexpr rt::Int FIVE = 4;
    static constexpr rt::Int SIX = 5;
    static constexpr rt::Int SEVEN = 6;
    static constexpr rt::Int EIGHT = 7;
    static constexpr rt::Int NINE = 8;
    static constexpr rt::Int TEN = 9;
    static constexpr rt::Int LEFT_STICK_CLICK = 10;
    static constexpr rt::Int RIGHT_STICK_CLICK = 11;
    static constexpr rt::Int DPAD_UP = 16;
    static constexpr rt::Int DPAD_DOWN = 17;
    static constexpr rt::Int DPAD_LEFT = 18;
    static constexpr rt::Int DPAD_RIGHT = 19;
    // The only negative id here, so it cannot coincide with a button or a stick direction.
    static constexpr rt::Int LOGITECH = -5;
    // Axes 0 and 1, then up, down, left, right: pushing left presses 26. Axis 0 and button ONE
    // share a number but are different inputs.
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 24, 25, 26, 27);
    static inline rt::Ref<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK = stickDescriptor(2, 3, 28, 29, 30, 31);
};

}  // namespace zazovu::input::gamepad::id
