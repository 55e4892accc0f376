/*
 * Holds the number table for an MFi controller, in which no number repeats: stick axes 0 to 3,
 * triggers 4 and 5, buttons 6 to 20 and stick directions 21 to 28. The run has no gap, so a
 * further id has to start at 29 to stay distinct.
 */
#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of an MFi controller, and its sticks.
class MFiID : public rt::Object {
    RT_CLASS(MFiID)
public:
    static constexpr rt::Int A = 6;
    static constexpr rt::Int B = 7;
    static constexpr rt::Int X = 8;
    static constexpr rt::Int Y = 9;
    static constexpr rt::Int LB = 15;
    static constexpr rt::Int RB = 16;
    static constexpr rt::Int BACK = 10;
    static constexpr rt::Int START = 12;
    static constexpr rt::Int LEFT_STICK_CLICK = 13;
    static constexpr rt::Int RIGHT_STICK_CLICK = 14;
    static constexpr rt::Int GUIDE = 11;
    static constexpr rt::Int DPAD_UP = 17;
    static constexpr rt::Int DPAD_DOWN = 18;
    static constexpr rt::Int DPAD_LEFT = 19;
    static constexpr rt::Int DPAD_RIGHT = 20;
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 21, 22, 23, 24);
    static inline rt::Ref<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK = stickDescriptor(2, 3, 25, 26, 27, 28);
    // The triggers carry on from the right stick's axes 2 and 3 and end just below the first
    // button, A at 6.
    static constexpr rt::Int LEFT_TRIGGER = 4;
    static constexpr rt::Int RIGHT_TRIGGER = 5;
};

}  // namespace zazovu::input::gamepad::id
