/*
 * Holds the number table for an OUYA controller: triggers 4 and 5, most buttons between 6 and 20,
 * and stick directions 23 to 30.
 */
#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of an OUYA controller, and its sticks.
class OUYAID : public rt::Object {
    RT_CLASS(OUYAID)
public:
    static constexpr rt::Int O = 6;
    static constexpr rt::Int U = 8;
    static constexpr rt::Int Y = 9;
    // A is 7 here but 6 in MFiID, so a raw number must be read against its own model's table.
    static constexpr rt::Int A = 7;
    static constexpr rt::Int LB = 15;
    static constexpr rt::Int RB = 16;
    static constexpr rt::Int LEFT_STICK_CLICK = 13;
    static constexpr rt::Int RIGHT_STICK_CLICK = 14;
    // Far outside the range of the other ids, so a table indexed by raw id cannot simply be sized
    // to the largest constant.
    static constexpr rt::Int HOME = 16777234;
    static constexpr rt::Int LEFT_TRIGGER = 4;
    static constexpr rt::Int RIGHT_TRIGGER = 5;
    static constexpr rt::Int DPAD_LEFT = 19;
    static constexpr rt::Int DPAD_RIGHT = 20;
    static constexpr rt::Int DPAD_DOWN = 18;
    static constexpr rt::Int DPAD_UP = 17;
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 23, 24, 25, 26);
    static inline rt::Ref<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK = stickDescriptor(2, 3, 27, 28, 29, 30);
};

}  // namespace zazovu::input::gamepad::id
