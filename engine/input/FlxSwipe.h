#pragma once
#include "runtime/Reflect.h"

namespace zazovu::input {

// One swipe of the current frame; the list of them is emptied after every step.
class FlxSwipe : public rt::Object {
    RT_CLASS(FlxSwipe)
public:
    rt::Int ID = 0;

    void construct() {}
};

}  // namespace zazovu::input
