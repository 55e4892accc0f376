/*
 * Builds the table of logical input names and looks names and ids up in both directions. The pairs
 * come from the macro list in the header; one InputNames object is built from them on first use
 * and serves the map getters, both lookups and the reflected functions.
 */
#include "engine/input/gamepad/FlxGamepadInputID.h"

#include "engine/input/InputNames.h"

namespace zazovu::input::gamepad {

const std::vector<std::pair<std::string, rt::Int>>& FlxGamepadInputID::names() {
    // ANY is added by hand because the macro list lacks it. NONE stays out, yet looking up its
    // name still gives NONE, through the fallback in fromString.
    static const std::vector<std::pair<std::string, rt::Int>> table = {{"ANY", ANY},
#define ZAZOVU_GAMEPAD_INPUT_NAME(name, id) {#name, id},
                                                                       ZAZOVU_GAMEPAD_INPUTS(ZAZOVU_GAMEPAD_INPUT_NAME)
#undef ZAZOVU_GAMEPAD_INPUT_NAME
    };
    return table;
}

namespace {
// Built at the first call, so a lookup made during static initialization still finds a filled
// table.
const InputNames& table() {
    static const InputNames names(FlxGamepadInputID::names());
    return names;
}
}  // namespace

const std::unordered_map<std::string, rt::Int>& FlxGamepadInputID::fromStringMap() { return table().byName; }

const std::unordered_map<rt::Int, std::string>& FlxGamepadInputID::toStringMap() { return table().byCode; }

rt::Int FlxGamepadInputID::fromString(std::string_view name) { return table().fromString(name, NONE); }

std::optional<std::string> FlxGamepadInputID::toString(rt::Int id) { return table().toString(id); }

}  // namespace zazovu::input::gamepad

using zazovu::input::gamepad::FlxGamepadInputID;

namespace {
rt::Int fromStringByName(std::optional<std::string> name) { return FlxGamepadInputID::fromString(name.value_or("")); }
std::optional<std::string> toStringByName(rt::Int id) { return FlxGamepadInputID::toString(id); }
}  // namespace

RT_REGISTER(zazovu::input::gamepad::FlxGamepadInputID, "zazovu.input.gamepad.FlxGamepadInputID", rt::Object) {
    c.staticMethod("fromString", &fromStringByName);
    c.staticMethod("toString", &toStringByName);
}
