#pragma once
#include "engine/input/FlxCountingInputManager.h"

namespace zazovu::input::gamepad {

// The gamepad input manager (FlxG.gamepads). For now it only counts the calls the frame loop makes.
class FlxGamepadManager : public FlxCountingInputManager {
    RT_CLASS(FlxGamepadManager)
};

}  // namespace zazovu::input::gamepad
