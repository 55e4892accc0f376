#pragma once
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/lists/FlxBaseGamepadList.h"

namespace zazovu::input::gamepad::lists {

// A pad's buttons by name in one state: `justPressed->get_A()`. Each name asks the raw id its
// mapping gives (false when the model lacks the input).
class FlxGamepadButtonList : public FlxBaseGamepadList {
    RT_CLASS(FlxGamepadButtonList)
public:
    void construct(rt::Int listStatus, FlxGamepad* owner) { FlxBaseGamepadList::construct(listStatus, owner); }

#define ZAZOVU_GAMEPAD_BUTTON_GETTER(name, value) \
    bool get_##name() const { return mapped(FlxGamepadInputID::name); }
    ZAZOVU_GAMEPAD_INPUTS(ZAZOVU_GAMEPAD_BUTTON_GETTER)
#undef ZAZOVU_GAMEPAD_BUTTON_GETTER

private:
    bool mapped(rt::Int ID) const { return gamepad && gamepad->mapping && checkRaw(gamepad->mapping->getRawID(ID)); }
};

}  // namespace zazovu::input::gamepad::lists
