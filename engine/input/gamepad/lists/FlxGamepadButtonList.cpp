/*
 * Registers a computed getter for each entry of ZAZOVU_GAMEPAD_INPUTS, the same list that
 * generates the getters in the class, so the two stay in step.
 */
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"

using zazovu::input::gamepad::lists::FlxGamepadButtonList;

RT_REGISTER(FlxGamepadButtonList, "zazovu.input.gamepad.lists.FlxGamepadButtonList", zazovu::input::gamepad::lists::FlxBaseGamepadList) {
#define ZAZOVU_GAMEPAD_BUTTON_ENTRY(name, value) RT_COMPUTED_GET(c, name);
    ZAZOVU_GAMEPAD_INPUTS(ZAZOVU_GAMEPAD_BUTTON_ENTRY)
#undef ZAZOVU_GAMEPAD_BUTTON_ENTRY
}
