#include "engine/input/touch/FlxTouchManager.h"

using zazovu::input::touch::FlxTouchManager;

RT_REGISTER(zazovu::input::touch::FlxTouchManager, "zazovu.input.touch.FlxTouchManager", rt::Object) {
    c.field("enabled", &FlxTouchManager::enabled);
    c.field("updates", &FlxTouchManager::updates);
    c.field("resets", &FlxTouchManager::resets);
    c.field("focused", &FlxTouchManager::focused);
    c.method("destroy", &FlxTouchManager::destroy);
    c.method("reset", &FlxTouchManager::reset);
    c.method("update", &FlxTouchManager::update);
    c.method("onFocus", &FlxTouchManager::onFocus);
    c.method("onFocusLost", &FlxTouchManager::onFocusLost);
}
