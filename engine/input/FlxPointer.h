#pragma once
#include "runtime/Reflect.h"

namespace zazovu::input {

// The position of a pointer (the mouse or one touch) as of the last input update.
class FlxPointer : public rt::Object {
    RT_CLASS(FlxPointer)
public:
    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int screenX = 0;
    rt::Int screenY = 0;

    void construct() {}
};

}  // namespace zazovu::input
