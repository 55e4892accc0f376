#include "engine/input/keyboard/FlxKeyboard.h"

using zazovu::input::keyboard::FlxKeyboard;

RT_REGISTER(zazovu::input::keyboard::FlxKeyboard, "zazovu.input.keyboard.FlxKeyboard", rt::Object) {
    c.field("enabled", &FlxKeyboard::enabled);
    c.field("updates", &FlxKeyboard::updates);
    c.field("resets", &FlxKeyboard::resets);
    c.field("focused", &FlxKeyboard::focused);
    c.method("destroy", &FlxKeyboard::destroy);
    c.method("reset", &FlxKeyboard::reset);
    c.method("update", &FlxKeyboard::update);
    c.method("onFocus", &FlxKeyboard::onFocus);
    c.method("onFocusLost", &FlxKeyboard::onFocusLost);
}
