#pragma once
#include "engine/input/FlxInput.h"

namespace zazovu::input::gamepad {

// The state of one raw id of a pad, with the control value its last update saw.
class FlxGamepadButton : public FlxInput {
    RT_CLASS(FlxGamepadButton)
public:
    rt::Float value = 0;

    void construct(rt::Int rawID) { FlxInput::construct(rawID); }
};

}  // namespace zazovu::input::gamepad
