/*
 * Holds the number table for a Switch Pro controller, in which no number repeats: stick axes 0 to
 * 3, triggers 4 and 5, buttons 6 to 21 and stick directions 22 to 29. The run has no gap, so a
 * further id has to start at 30.
 */
#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of a Switch Pro controller (its face buttons named by their printed letters), and
// its sticks.
class SwitchProID : public rt::Object {
    RT_CLASS(SwitchProID)
public:
    static constexpr rt::Int ZL = 4;
    static constexpr rt::Int ZR = 5;
    // The letters are swapped in pairs against MFiID: raw 6 is B here and A there, and raw 9 is X
    // here and Y there.
    static constexpr rt::Int B = 6;
    static constexpr rt::Int A = 7;
    static constexpr rt::Int Y = 8;
    static constexpr rt::Int X = 9;
    static constexpr rt::Int MINUS = 10;
    static constexpr rt::Int HOME = 11;
    static constexpr rt::Int PLUS = 12;
    static constexpr rt::Int LEFT_STICK_CLICK = 13;
    static constexpr rt::Int RIGHT_STICK_CLICK = 14;
    static constexpr rt::Int L = 15;
    static constexpr rt::Int R = 16;
    static constexpr rt::Int DPAD_UP = 17;
    static constexpr rt::Int DPAD_DOWN = 18;
    static constexpr rt::Int DPAD_LEFT = 19;
    static constexpr rt::Int DPAD_RIGHT = 20;
    static constexpr rt::Int CAPTURE = 21;
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 22, 23, 24, 25);
    static inline rt::Ref<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK = stickDescriptor(2, 3, 26, 27, 28, 29);
};

}  // namespace zazovu::input::gamepad::id
