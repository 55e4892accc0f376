#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Reflect.h"

// Every logical gamepad input with its id, in the order the name maps are filled.
// clang-format off
#define ZAZOVU_GAMEPAD_INPUTS(ENTRY)                                                                                 \
    ENTRY(A, 0) ENTRY(B, 1) ENTRY(X, 2) ENTRY(Y, 3) ENTRY(LEFT_SHOULDER, 4) ENTRY(RIGHT_SHOULDER, 5) ENTRY(BACK, 6)  \
    ENTRY(START, 7) ENTRY(LEFT_STICK_CLICK, 8) ENTRY(RIGHT_STICK_CLICK, 9) ENTRY(GUIDE, 10) ENTRY(DPAD_UP, 11)        \
    ENTRY(DPAD_DOWN, 12) ENTRY(DPAD_LEFT, 13) ENTRY(DPAD_RIGHT, 14) ENTRY(LEFT_TRIGGER_BUTTON, 15)                    \
    ENTRY(RIGHT_TRIGGER_BUTTON, 16) ENTRY(LEFT_TRIGGER, 17) ENTRY(RIGHT_TRIGGER, 18) ENTRY(LEFT_ANALOG_STICK, 19)     \
    ENTRY(RIGHT_ANALOG_STICK, 20) ENTRY(DPAD, 21) ENTRY(TILT_PITCH, 26) ENTRY(TILT_ROLL, 27) ENTRY(POINTER_X, 28)     \
    ENTRY(POINTER_Y, 29) ENTRY(EXTRA_0, 30) ENTRY(EXTRA_1, 31) ENTRY(EXTRA_2, 32) ENTRY(EXTRA_3, 33)                 \
    ENTRY(LEFT_STICK_DIGITAL_UP, 34) ENTRY(LEFT_STICK_DIGITAL_RIGHT, 35) ENTRY(LEFT_STICK_DIGITAL_DOWN, 36)         \
    ENTRY(LEFT_STICK_DIGITAL_LEFT, 37) ENTRY(RIGHT_STICK_DIGITAL_UP, 38) ENTRY(RIGHT_STICK_DIGITAL_RIGHT, 39)       \
    ENTRY(RIGHT_STICK_DIGITAL_DOWN, 40) ENTRY(RIGHT_STICK_DIGITAL_LEFT, 41)
// clang-format on

namespace zazovu::input::gamepad {

// The logical inputs of a gamepad, whatever its model: a button, trigger, stick or axis is its
// integer id with a fixed upper-case name. ANY and NONE stand for every input and for none.
class FlxGamepadInputID : public rt::Object {
    RT_CLASS(FlxGamepadInputID)
public:
    static constexpr rt::Int ANY = -2;
    static constexpr rt::Int NONE = -1;
#define ZAZOVU_GAMEPAD_INPUT_CONSTANT(name, id) static constexpr rt::Int name = id;
    ZAZOVU_GAMEPAD_INPUTS(ZAZOVU_GAMEPAD_INPUT_CONSTANT)
#undef ZAZOVU_GAMEPAD_INPUT_CONSTANT

    // ANY and every input, in table order (NONE is in neither map).
    static const std::vector<std::pair<std::string, rt::Int>>& names();
    static const std::unordered_map<std::string, rt::Int>& fromStringMap();
    static const std::unordered_map<rt::Int, std::string>& toStringMap();

    // The id of a name in any letter case (a to z only are upper-cased); NONE for a name no input has.
    static rt::Int fromString(std::string_view name);
    // The name of an id; none for an id without an input.
    static std::optional<std::string> toString(rt::Int id);
    using rt::Object::toString;
};

}  // namespace zazovu::input::gamepad
