#include "engine/input/FlxCountingInputManager.h"

using zazovu::input::FlxCountingInputManager;

RT_REGISTER(zazovu::input::FlxCountingInputManager, "zazovu.input.FlxCountingInputManager", rt::Object) {
    c.field("enabled", &FlxCountingInputManager::enabled);
    c.field("updates", &FlxCountingInputManager::updates);
    c.field("resets", &FlxCountingInputManager::resets);
    c.field("focused", &FlxCountingInputManager::focused);
    c.method("destroy", &FlxCountingInputManager::destroy);
    c.method("reset", &FlxCountingInputManager::reset);
    c.method("update", &FlxCountingInputManager::update);
    c.method("onFocus", &FlxCountingInputManager::onFocus);
    c.method("onFocusLost", &FlxCountingInputManager::onFocusLost);
}
