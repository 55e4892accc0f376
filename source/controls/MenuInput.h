#pragma once
// What the menus read of the input: the arrow and other keys themselves (not the saved binds),
// the first active gamepad's buttons, and the song-name keys the menus build charts from.
#include <string>

#include "engine/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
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
