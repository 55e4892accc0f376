#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The bitmap log's entry point (FlxG.bitmapLog); the debugger that shows it is not in this build yet.
class BitmapLogFrontEnd : public rt::Object {
    RT_CLASS(BitmapLogFrontEnd)
public:

    void construct();
};

}  // namespace zazovu::system::frontEnds
