/*
 * Holds the number table for a Wii remote, in three sets: the bare remote, the Nunchuk and the
 * Classic Controller. Raw 15, for example, is HOME on the bare remote, PLUS with the Nunchuk and
 * ZL on the Classic. The numbers differ from those of MayflashWiiRemoteID, so the two tables
 * cannot stand in for each other.
 */
#pragma once
#include "engine/input/gamepad/id/RawIds.h"

namespace zazovu::input::gamepad::id {

// The raw ids of the Wii remote alone and with each attachment (one number stands for a
// different input under each; the mapping's attachment says which), and its sticks.
class WiiRemoteID : public rt::Object {
    RT_CLASS(WiiRemoteID)
public:
    static constexpr rt::Int REMOTE_ONE = 9;
    static constexpr rt::Int REMOTE_TWO = 10;
    static constexpr rt::Int REMOTE_A = 11;
    static constexpr rt::Int REMOTE_B = 12;
    static constexpr rt::Int REMOTE_PLUS = 13;
    static constexpr rt::Int REMOTE_MINUS = 14;
    static constexpr rt::Int REMOTE_HOME = 15;
    static constexpr rt::Int NUNCHUK_A = 9;
    static constexpr rt::Int NUNCHUK_B = 10;
    static constexpr rt::Int NUNCHUK_C = 11;
    static constexpr rt::Int NUNCHUK_Z = 12;
    static constexpr rt::Int NUNCHUK_ONE = 13;
    static constexpr rt::Int NUNCHUK_TWO = 14;
    static constexpr rt::Int NUNCHUK_PLUS = 15;
    static constexpr rt::Int NUNCHUK_MINUS = 16;
    static constexpr rt::Int NUNCHUK_HOME = 17;
    // The Nunchuk and Classic sets share 5 to 8 for the directional pad; the bare remote's pad has
    // its own ids, 22 to 25.
    static constexpr rt::Int NUNCHUK_DPAD_UP = 5;
    static constexpr rt::Int NUNCHUK_DPAD_DOWN = 6;
    static constexpr rt::Int NUNCHUK_DPAD_LEFT = 7;
    static constexpr rt::Int NUNCHUK_DPAD_RIGHT = 8;
    static constexpr rt::Int CLASSIC_A = 9;
    static constexpr rt::Int CLASSIC_B = 10;
    static constexpr rt::Int CLASSIC_Y = 11;
    static constexpr rt::Int CLASSIC_X = 12;
    static constexpr rt::Int CLASSIC_L = 13;
    static constexpr rt::Int CLASSIC_R = 14;
    static constexpr rt::Int CLASSIC_ZL = 15;
    static constexpr rt::Int CLASSIC_ZR = 16;
    // START comes before SELECT here, at 17 and 18, whereas MayflashWiiRemoteID has SELECT at 16
    // and START at 17.
    static constexpr rt::Int CLASSIC_START = 17;
    static constexpr rt::Int CLASSIC_SELECT = 18;
    static constexpr rt::Int CLASSIC_HOME = 19;
    static constexpr rt::Int CLASSIC_ONE = 20;
    static constexpr rt::Int CLASSIC_TWO = 21;
    static constexpr rt::Int CLASSIC_DPAD_UP = 5;
    static constexpr rt::Int CLASSIC_DPAD_DOWN = 6;
    static constexpr rt::Int CLASSIC_DPAD_LEFT = 7;
    static constexpr rt::Int CLASSIC_DPAD_RIGHT = 8;
    static constexpr rt::Int REMOTE_TILT_PITCH = 2;
    static constexpr rt::Int REMOTE_TILT_ROLL = 3;
    // Pitch and roll trade axes against the bare remote: pitch is axis 2 there and 3 here.
    static constexpr rt::Int NUNCHUK_TILT_PITCH = 3;
    static constexpr rt::Int NUNCHUK_TILT_ROLL = 2;
    // The same number as LEFT_TRIGGER_FAKE below.
    static constexpr rt::Int REMOTE_NULL_AXIS = 4;
    static constexpr rt::Int NUNCHUK_NULL_AXIS = 4;
    // Its cross pad arrives as two axes; read as four buttons.
    static inline rt::Ref<FlxGamepadAnalogStick> REMOTE_DPAD =
        stickDescriptor(0, 1, 22, 23, 24, 25, 0.5, FlxAnalogToDigitalMode::ONLY_DIGITAL);
    // Shares axes 0 and 1 with REMOTE_DPAD but presses 28 to 31, leaving 26 and 27 to
    // REMOTE_DPAD_X and REMOTE_DPAD_Y.
    static inline rt::Ref<FlxGamepadAnalogStick> LEFT_ANALOG_STICK = stickDescriptor(0, 1, 28, 29, 30, 31);
    static inline rt::Ref<FlxGamepadAnalogStick> RIGHT_ANALOG_STICK = stickDescriptor(2, 3, 32, 33, 34, 35);
    static constexpr rt::Int LEFT_TRIGGER_FAKE = 4;
    static constexpr rt::Int RIGHT_TRIGGER_FAKE = 5;
    // These four repeat the direction numbers given to REMOTE_DPAD above and must change together
    // with them.
    static constexpr rt::Int REMOTE_DPAD_UP = 22;
    static constexpr rt::Int REMOTE_DPAD_DOWN = 23;
    static constexpr rt::Int REMOTE_DPAD_LEFT = 24;
    static constexpr rt::Int REMOTE_DPAD_RIGHT = 25;
    static constexpr rt::Int REMOTE_DPAD_X = 26;
    static constexpr rt::Int REMOTE_DPAD_Y = 27;
};

}  // namespace zazovu::input::gamepad::id
