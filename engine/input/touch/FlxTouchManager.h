#pragma once
#include "engine/input/FlxCountingInputManager.h"

namespace zazovu::input::touch {

// The touch input manager (FlxG.touches). For now it only counts the calls the frame loop makes.
class FlxTouchManager : public FlxCountingInputManager {
    RT_CLASS(FlxTouchManager)
};

}  // namespace zazovu::input::touch
