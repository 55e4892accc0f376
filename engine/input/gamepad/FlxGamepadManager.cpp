#include "engine/input/gamepad/FlxGamepadManager.h"

using zazovu::input::gamepad::FlxGamepadManager;

RT_REGISTER(zazovu::input::gamepad::FlxGamepadManager, "zazovu.input.gamepad.FlxGamepadManager", rt::Object) {
    c.field("enabled", &FlxGamepadManager::enabled);
    c.field("updates", &FlxGamepadManager::updates);
    c.field("resets", &FlxGamepadManager::resets);
    c.field("focused", &FlxGamepadManager::focused);
    c.method("destroy", &FlxGamepadManager::destroy);
    c.method("reset", &FlxGamepadManager::reset);
    c.method("update", &FlxGamepadManager::update);
    c.method("onFocus", &FlxGamepadManager::onFocus);
    c.method("onFocusLost", &FlxGamepadManager::onFocusLost);
}
