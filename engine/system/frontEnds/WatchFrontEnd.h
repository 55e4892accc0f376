#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The watch list's entry point (FlxG.watch); the debugger that shows it is not in this build yet.
class WatchFrontEnd : public rt::Object {
    RT_CLASS(WatchFrontEnd)
public:

    void construct();
};

}  // namespace zazovu::system::frontEnds
