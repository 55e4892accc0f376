#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of the left Joy-Con held sideways, so its four face buttons go by direction, and
// its one stick.
class SwitchJoyconLeftID : public rt::Object {
    RT_CLASS(SwitchJoyconLeftID)
public:
    static constexpr rt::Int ZL = 4;
    static constexpr rt::Int DOWN = 6;
    static constexpr rt::Int RIGHT = 7;
    static constexpr rt::Int LEFT = 8;
    static constexpr rt::Int UP = 9;
    static constexpr rt::Int L = 10;
    static constexpr rt::Int MINUS = 12;
    static constexpr rt::Int LEFT_STICK_CLICK = 13;
    static constexpr rt::Int SL = 15;
    static constexpr rt::Int SR = 16;
    static constexpr rt::Int CAPTURE = 21;
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 22, 23, 24, 25);
};

}  // namespace zazovu::input::gamepad::id
