#include "engine/input/FlxPointer.h"

using zazovu::input::FlxPointer;

RT_REGISTER(zazovu::input::FlxPointer, "zazovu.input.FlxPointer", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, screenX);
    RT_FIELD(c, screenY);
}
