/*
 * Answers whether a pad's buttons are in the list's state, asking the pad afresh on each call, and
 * registers the list for reflection.
 */
#include "engine/input/gamepad/lists/FlxBaseGamepadList.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::input::gamepad::lists {

bool FlxBaseGamepadList::check(rt::Int ID) {
    if (!gamepad) return false;
    // ANY and NONE are handled before the mapping is touched, so they work on a pad that has none.
    if (ID == FlxGamepadInputID::ANY) return gamepad->anyButton(status);
    if (ID == FlxGamepadInputID::NONE) return !gamepad->anyButton(status);
    return gamepad->mapping && checkRaw(gamepad->mapping->getRawID(ID));
}

bool FlxBaseGamepadList::get_ALL() const {
    if (!gamepad || !gamepad->buttons) return true;
    // Empty slots are skipped and do not count against the result.
    for (auto& button : *gamepad->buttons)
        if (button && !button->hasState(status)) return false;
    return true;
}

}  // namespace zazovu::input::gamepad::lists

using zazovu::input::gamepad::lists::FlxBaseGamepadList;

RT_REGISTER(FlxBaseGamepadList, "zazovu.input.gamepad.lists.FlxBaseGamepadList", rt::Object) {
    RT_FIELD(c, status);
    zazovu::input::gamepad::lists::registerPadLink(c);
    RT_COMPUTED_GET(c, ANY);
    RT_COMPUTED_GET(c, ALL);
    RT_COMPUTED_GET(c, NONE);
    RT_METHOD(c, check);
    RT_METHOD(c, checkRaw);
}
