#pragma once
// What the menus read of the input: the arrow and other keys themselves (not the saved binds),
// the last active gamepad's buttons and directions, and the song-name keys the menus build
// charts from.
#include <string>

#include "engine/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"

namespace menuinput {

inline bool keyJustPressed(rt::Int code) {
    auto& keys = zazovu::FlxG::keys;
    return keys && keys->justPressed && keys->justPressed->check(code);
}

inline bool anyKeyJustPressed() {
    auto& keys = zazovu::FlxG::keys;
    return keys && keys->justPressed && keys->justPressed->get_ANY();
}

inline rt::Ref<zazovu::input::gamepad::FlxGamepad> gamepad() {
    auto& pads = zazovu::FlxG::gamepads;
    return pads ? pads->lastActive : nullptr;
}

inline bool padJustPressed(const rt::Ref<zazovu::input::gamepad::FlxGamepad>& pad, rt::Int input) {
    return pad && pad->checkStatus(input, zazovu::input::FlxInputState::JUST_PRESSED);
}

inline bool padPressed(const rt::Ref<zazovu::input::gamepad::FlxGamepad>& pad, rt::Int input) {
    return pad && (pad->checkStatus(input, zazovu::input::FlxInputState::PRESSED) ||
                   pad->checkStatus(input, zazovu::input::FlxInputState::JUST_PRESSED));
}

// The left stick's direction for a d-pad direction (NONE for any other input).
inline rt::Int stickDirectionOf(rt::Int dpadID) {
    using ID = zazovu::input::gamepad::FlxGamepadInputID;
    return dpadID == ID::DPAD_UP      ? ID::LEFT_STICK_DIGITAL_UP
           : dpadID == ID::DPAD_DOWN  ? ID::LEFT_STICK_DIGITAL_DOWN
           : dpadID == ID::DPAD_LEFT  ? ID::LEFT_STICK_DIGITAL_LEFT
           : dpadID == ID::DPAD_RIGHT ? ID::LEFT_STICK_DIGITAL_RIGHT
                                      : ID::NONE;
}

// A direction of the pad's menus just pressed (DPAD_UP, DPAD_DOWN, DPAD_LEFT or DPAD_RIGHT):
// its d-pad, or its left stick pushed that way, so that a pad without a d-pad (a Joy-Con held
// alone, a pad whose d-pad the platform reports as the stick) still moves through a menu.
inline bool padDirectionJustPressed(const rt::Ref<zazovu::input::gamepad::FlxGamepad>& pad, rt::Int dpadID) {
    const rt::Int stickID = stickDirectionOf(dpadID);
    return padJustPressed(pad, dpadID) || (stickID != zazovu::input::gamepad::FlxGamepadInputID::NONE && padJustPressed(pad, stickID));
}

// The same direction held.
inline bool padDirectionPressed(const rt::Ref<zazovu::input::gamepad::FlxGamepad>& pad, rt::Int dpadID) {
    const rt::Int stickID = stickDirectionOf(dpadID);
    return padPressed(pad, dpadID) || (stickID != zazovu::input::gamepad::FlxGamepadInputID::NONE && padPressed(pad, stickID));
}

inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// The score name of a song: blanks as "-", then the two songs kept under other names (exactly
// as written, or also in lower case when `anyCase`).
inline std::string scoreName(const std::string& song, bool anyCase = false) {
    std::string name = replaceAll(song, " ", "-");
    if (name == "Dad-Battle" || (anyCase && name == "dad-battle")) return "Vivuririr";
    if (name == "Philly-Nice" || (anyCase && name == "philly-nice")) return "Philly";
    return name;
}

}  // namespace menuinput
