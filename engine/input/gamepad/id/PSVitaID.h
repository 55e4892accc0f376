#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of a PS Vita: its buttons and axes by number, and its sticks.
class PSVitaID : public rt::Object {
    RT_CLASS(PSVitaID)
public:
    static constexpr rt::Int X = 6;
    static constexpr rt::Int CIRCLE = 7;
    static constexpr rt::Int SQUARE = 8;
    static constexpr rt::Int TRIANGLE = 9;
    static constexpr rt::Int SELECT = 10;
    static constexpr rt::Int START = 12;
    static constexpr rt::Int L = 15;
    static constexpr rt::Int R = 16;
    static constexpr rt::Int DPAD_UP = 17;
    static constexpr rt::Int DPAD_DOWN = 18;
    static constexpr rt::Int DPAD_LEFT = 19;
    static constexpr rt::Int DPAD_RIGHT = 20;
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 21, 22, 23, 24);
    static inline rt::Ref<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK = stickDescriptor(2, 3, 25, 26, 27, 28);
};

}  // namespace zazovu::input::gamepad::id
