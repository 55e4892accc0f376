/*
 * Holds the number table for a Wii remote behind the adapter, in three sets: the bare remote, the
 * Nunchuk and the Classic Controller. The sets overlap, so a raw number can be named only once the
 * attachment is known: 8 is ONE on the remote and the Nunchuk but Y on the Classic.
 */
#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of the Wii remote read through a USB adapter, which numbers the inputs its own
// way, and its sticks.
class MayflashWiiRemoteID : public rt::Object {
    RT_CLASS(MayflashWiiRemoteID)
public:
    static constexpr rt::Int REMOTE_ONE = 8;
    static constexpr rt::Int REMOTE_TWO = 9;
    static constexpr rt::Int REMOTE_A = 10;
    static constexpr rt::Int REMOTE_B = 11;
    static constexpr rt::Int REMOTE_MINUS = 12;
    static constexpr rt::Int REMOTE_PLUS = 13;
    static constexpr rt::Int REMOTE_HOME = 19;
    static constexpr rt::Int NUNCHUK_Z = 14;
    static constexpr rt::Int NUNCHUK_C = 15;
    static constexpr rt::Int NUNCHUK_DPAD_UP = 4;
    static constexpr rt::Int NUNCHUK_DPAD_DOWN = 5;
    static constexpr rt::Int NUNCHUK_DPAD_LEFT = 6;
    static constexpr rt::Int NUNCHUK_DPAD_RIGHT = 7;
    static constexpr rt::Int NUNCHUK_MINUS = 12;
    static constexpr rt::Int NUNCHUK_PLUS = 13;
    static constexpr rt::Int NUNCHUK_HOME = 19;
    static constexpr rt::Int NUNCHUK_A = 10;
    static constexpr rt::Int NUNCHUK_B = 11;
    static constexpr rt::Int NUNCHUK_ONE = 8;
    static constexpr rt::Int NUNCHUK_TWO = 9;
    // The letters do not keep their numbers across sets: 10 is A on the remote and the Nunchuk but
    // B here, and 11 is the reverse.
    static constexpr rt::Int CLASSIC_Y = 8;
    static constexpr rt::Int CLASSIC_X = 9;
    static constexpr rt::Int CLASSIC_B = 10;
    static constexpr rt::Int CLASSIC_A = 11;
    static constexpr rt::Int CLASSIC_L = 12;
    static constexpr rt::Int CLASSIC_R = 13;
    static constexpr rt::Int CLASSIC_ZL = 14;
    static constexpr rt::Int CLASSIC_ZR = 15;
    static constexpr rt::Int CLASSIC_SELECT = 16;
    static constexpr rt::Int CLASSIC_START = 17;
    static constexpr rt::Int CLASSIC_HOME = 19;
    // No raw number exists for these two; -1 is also what FlxGamepadMapping answers for an input
    // its layout lacks.
    static constexpr rt::Int CLASSIC_ONE = -1;
    static constexpr rt::Int CLASSIC_TWO = -1;
    static constexpr rt::Int CLASSIC_DPAD_UP = 4;
    static constexpr rt::Int CLASSIC_DPAD_DOWN = 5;
    static constexpr rt::Int CLASSIC_DPAD_LEFT = 6;
    static constexpr rt::Int CLASSIC_DPAD_RIGHT = 7;
    // The pointer uses the same two axes, 2 and 3, as RIGHT_ANALOG_STICK below.
    static constexpr rt::Int NUNCHUK_POINTER_X = 2;
    static constexpr rt::Int NUNCHUK_POINTER_Y = 3;
    // Its cross pad arrives as two axes; read as four buttons.
    static inline rt::Ref<FlxGamepadAnalogStick> REMOTE_DPAD =
        stickDescriptor(0, 1, 22, 23, 24, 25, 0.5, FlxAnalogToDigitalMode::ONLY_DIGITAL);
    // Reads the same axes as REMOTE_DPAD but presses 26 to 29 instead of 22 to 25, so the two stay
    // distinguishable by raw id.
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 26, 27, 28, 29);
    // Its directions take numbers that no other input of the adapter uses.
    static inline rt::Ref<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK = stickDescriptor(2, 3, 30, 31, 32, 33);
    static constexpr rt::Int LEFT_TRIGGER_FAKE = 4;
    static constexpr rt::Int RIGHT_TRIGGER_FAKE = 5;
    // These four must equal the direction numbers given to REMOTE_DPAD above, in the same order,
    // or a press of the cross pad would go by another id.
    static constexpr rt::Int REMOTE_DPAD_UP = 22;
    static constexpr rt::Int REMOTE_DPAD_DOWN = 23;
    static constexpr rt::Int REMOTE_DPAD_LEFT = 24;
    static constexpr rt::Int REMOTE_DPAD_RIGHT = 25;
};

}  // namespace zazovu::input::gamepad::id
