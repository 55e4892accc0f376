#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of the right Joy-Con held sideways, and its one stick, which goes under the left
// stick's name.
class SwitchJoyconRightID : public rt::Object {
    RT_CLASS(SwitchJoyconRightID)
public:
    static constexpr rt::Int ZR = 5;
    static constexpr rt::Int A = 6;
    static constexpr rt::Int X = 7;
    static constexpr rt::Int B = 8;
    static constexpr rt::Int Y = 9;
    static constexpr rt::Int R = 10;
    static constexpr rt::Int HOME = 11;
    static constexpr rt::Int PLUS = 12;
    static constexpr rt::Int LEFT_STICK_CLICK = 13;
    static constexpr rt::Int SL = 15;
    static constexpr rt::Int SR = 16;
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 22, 23, 24, 25);
};

}  // namespace zazovu::input::gamepad::id
