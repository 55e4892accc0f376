/*
 * Holds the number table for a PS4 controller, in which no number repeats: stick axes 0 to 3,
 * triggers 4 and 5, buttons 6 to 20, stick directions 22 to 29 and the touchpad click at 30.
 */
#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of a PS4 controller: its buttons and axes by number, and its sticks.
class PS4ID : public rt::Object {
    RT_CLASS(PS4ID)
public:
    static constexpr rt::Int X = 6;
    static constexpr rt::Int CIRCLE = 7;
    static constexpr rt::Int SQUARE = 8;
    static constexpr rt::Int TRIANGLE = 9;
    static constexpr rt::Int PS = 11;
    static constexpr rt::Int OPTIONS = 12;
    static constexpr rt::Int LEFT_STICK_CLICK = 13;
    static constexpr rt::Int RIGHT_STICK_CLICK = 14;
    static constexpr rt::Int L1 = 15;
    static constexpr rt::Int R1 = 16;
    static constexpr rt::Int SHARE = 10;
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 22, 23, 24, 25);
    static inline rt::Ref<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK = stickDescriptor(2, 3, 26, 27, 28, 29);
    // Comes directly after the right stick's last direction, 29; moving the stick numbers up by
    // one would make the two collide.
    static constexpr rt::Int TOUCHPAD_CLICK = 30;
    // L2 and R2 continue the axis numbers, unlike L1 and R1, which sit among the buttons at 15 and
    // 16.
    static constexpr rt::Int L2 = 4;
    static constexpr rt::Int R2 = 5;
    static constexpr rt::Int DPAD_UP = 17;
    static constexpr rt::Int DPAD_DOWN = 18;
    static constexpr rt::Int DPAD_LEFT = 19;
    static constexpr rt::Int DPAD_RIGHT = 20;
};

}  // namespace zazovu::input::gamepad::id
