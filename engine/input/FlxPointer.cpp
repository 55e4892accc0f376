#include "engine/input/FlxPointer.h"

using zazovu::input::FlxPointer;

RT_REGISTER(zazovu::input::FlxPointer, "zazovu.input.FlxPointer", rt::Object) {
    c.field("x", &FlxPointer::x);
    c.field("y", &FlxPointer::y);
    c.field("screenX", &FlxPointer::screenX);
    c.field("screenY", &FlxPointer::screenY);
}
