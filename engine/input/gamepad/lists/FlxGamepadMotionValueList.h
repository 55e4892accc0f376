/*
 * Reads a pad's tilt axes through the pad, but only when its current mapping reports motion
 * support.
 */
#pragma once
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::input::gamepad::lists {

// A pad's tilt values; 0 on a model without motion.
class FlxGamepadMotionValueList : public rt::Object {
    RT_CLASS(FlxGamepadMotionValueList)
public:
    FlxGamepad* gamepad = nullptr;  // the owning pad

    void construct(FlxGamepad* owner) { gamepad = owner; }

    // getAxis relies on this check for its null handling: it dereferences gamepad only after the
    // check has passed.
    bool get_isSupported() const { return gamepad && gamepad->mapping && gamepad->mapping->supportsMotion; }
    rt::Float getAxis(rt::Int ID) const { return get_isSupported() ? gamepad->getAxis(ID) : 0; }
    rt::Float get_TILT_PITCH() const { return getAxis(FlxGamepadInputID::TILT_PITCH); }
    rt::Float get_TILT_ROLL() const { return getAxis(FlxGamepadInputID::TILT_ROLL); }
};

}  // namespace zazovu::input::gamepad::lists
