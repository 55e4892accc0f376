#include "engine/input/gamepad/FlxGamepadManager.h"

RT_REGISTER(zazovu::input::gamepad::FlxGamepadManager, "zazovu.input.gamepad.FlxGamepadManager", zazovu::input::FlxCountingInputManager) {}
