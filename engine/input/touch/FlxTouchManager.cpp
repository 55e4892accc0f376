#include "engine/input/touch/FlxTouchManager.h"

RT_REGISTER(zazovu::input::touch::FlxTouchManager, "zazovu.input.touch.FlxTouchManager", zazovu::input::FlxCountingInputManager) {}
