#include "engine/input/keyboard/FlxKeyboard.h"

RT_REGISTER(zazovu::input::keyboard::FlxKeyboard, "zazovu.input.keyboard.FlxKeyboard", zazovu::input::FlxCountingInputManager) {}
