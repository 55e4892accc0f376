#pragma once
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::input::gamepad::lists {

// A pad's pointer values; 0 on a model without a pointer.
class FlxGamepadPointerValueList : public rt::Object {
    RT_CLASS(FlxGamepadPointerValueList)
public:
    FlxGamepad* gamepad = nullptr;  // the owning pad

    void construct(FlxGamepad* owner) { gamepad = owner; }

    bool get_isSupported() const { return gamepad && gamepad->mapping && gamepad->mapping->supportsPointer; }
    rt::Float getAxis(rt::Int ID) const { return get_isSupported() ? gamepad->getAxis(ID) : 0; }
    rt::Float get_X() const { return getAxis(FlxGamepadInputID::POINTER_X); }
    rt::Float get_Y() const { return getAxis(FlxGamepadInputID::POINTER_Y); }
};

}  // namespace zazovu::input::gamepad::lists
