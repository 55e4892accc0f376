#pragma once
#include "engine/input/gamepad/lists/FlxGamepadAnalogStateList.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogValueList.h"

namespace zazovu::input::gamepad::lists {

// A pad's sticks: their values, and whether they just moved or were just let go.
class FlxGamepadAnalogList : public rt::Object {
    RT_CLASS(FlxGamepadAnalogList)
public:
    rt::Ref<FlxGamepadAnalogValueList> value;
    rt::Ref<FlxGamepadAnalogStateList> justMoved;
    rt::Ref<FlxGamepadAnalogStateList> justReleased;

    void construct(FlxGamepad* owner);
};

}  // namespace zazovu::input::gamepad::lists
