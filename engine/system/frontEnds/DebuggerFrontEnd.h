#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The debugger's settings (FlxG.debugger); precision is the number of decimals of debug strings.
class DebuggerFrontEnd : public rt::Object {
    RT_CLASS(DebuggerFrontEnd)
public:
    rt::Int precision = 3;
    bool drawDebug = false;
    void construct();
};

}  // namespace zazovu::system::frontEnds
