/*
 * Moves an input's state on, one step per update. A just-state outlasts the first update after its
 * event, which copies it into last; the second finds both fields equal and settles the state.
 */
#include "engine/input/FlxInput.h"

using zazovu::input::FlxInput;
using zazovu::input::FlxInputState;

void FlxInput::update() {
    if (last == FlxInputState::JUST_RELEASED && current == FlxInputState::JUST_RELEASED) {
        current = FlxInputState::RELEASED;
        last = FlxInputState::RELEASED;
        return;
    }
    // A press on a released input leaves last 0 and current 2. The first update makes last 2, and
    // the second finds 2 and 2 and sets both to 1.
    if (last == FlxInputState::JUST_PRESSED && current == FlxInputState::JUST_PRESSED) current = FlxInputState::PRESSED;
    last = current;
}

bool FlxInput::hasState(rt::Int state) const {
    switch (state) {
        case FlxInputState::JUST_RELEASED:
            return get_justReleased();
        case FlxInputState::RELEASED:
            return get_released();
        case FlxInputState::PRESSED:
            return get_pressed();
        case FlxInputState::JUST_PRESSED:
            return get_justPressed();
        default:
            return false;
    }
}

RT_REGISTER(zazovu::input::FlxInput, "zazovu.input.FlxInput", rt::Object) {
    RT_FIELD(c, ID);
    RT_FIELD(c, current);
    RT_FIELD(c, last);
    RT_COMPUTED_GET(c, justReleased);
    RT_COMPUTED_GET(c, released);
    RT_COMPUTED_GET(c, pressed);
    RT_COMPUTED_GET(c, justPressed);
    RT_METHOD(c, press);
    RT_METHOD(c, release);
    RT_METHOD(c, update);
    RT_METHOD(c, reset);
    RT_METHOD(c, hasState);
}
