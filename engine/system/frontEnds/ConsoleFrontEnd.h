#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The debugger console's entry point (FlxG.console); there is no console in this build yet.
class ConsoleFrontEnd : public rt::Object {
    RT_CLASS(ConsoleFrontEnd)
public:
    bool autoPause = true;
    void construct();
};

}  // namespace zazovu::system::frontEnds
