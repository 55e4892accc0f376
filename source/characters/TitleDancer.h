#pragma once
// The dancing character of the title and loading screens, with its two dances ("danceLeft",
// "danceRight"), which the screen plays on alternate beats.
#include "runtime/Ref.h"

namespace zazovu {
class FlxSprite;
}

class TitleDancer {
public:
    TitleDancer() = delete;

    static rt::Ref<zazovu::FlxSprite> make();
};
