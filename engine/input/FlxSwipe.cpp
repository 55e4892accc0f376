#include "engine/input/FlxSwipe.h"

using zazovu::input::FlxSwipe;

RT_REGISTER(zazovu::input::FlxSwipe, "zazovu.input.FlxSwipe", rt::Object) {
    RT_FIELD(c, ID);
}
