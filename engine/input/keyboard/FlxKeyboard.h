#pragma once
#include "engine/input/FlxCountingInputManager.h"

namespace zazovu::input::keyboard {

// The keyboard input manager (FlxG.keys). For now it only counts the calls the frame loop makes.
class FlxKeyboard : public FlxCountingInputManager {
    RT_CLASS(FlxKeyboard)
};

}  // namespace zazovu::input::keyboard
