/*
 * Registers the counting input manager's fields and methods with the runtime's reflection under
 * its dotted class name.
 */
#include "engine/input/FlxCountingInputManager.h"

using zazovu::input::FlxCountingInputManager;

RT_REGISTER(zazovu::input::FlxCountingInputManager, "zazovu.input.FlxCountingInputManager", rt::Object) {
    RT_FIELD(c, enabled);
    RT_FIELD(c, updates);
    RT_FIELD(c, resets);
    // Set by onFocus and onFocusLost; update keeps counting even while it is false.
    RT_FIELD(c, focused);
    RT_METHOD(c, destroy);
    RT_METHOD(c, reset);
    RT_METHOD(c, update);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
}
