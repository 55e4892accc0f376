#pragma once
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The engine's log (FlxG.log): lines go to the platform's trace output until a debugger
// window exists to show them.
class LogFrontEnd : public rt::Object {
    RT_CLASS(LogFrontEnd)
public:
    bool redirectTraces = false;

    void construct() {}
    void add(const rt::Dynamic& data);
    void warn(const rt::Dynamic& data);
    void error(const rt::Dynamic& data);
    void notice(const rt::Dynamic& data);
    void advanced(const rt::Dynamic& data, const std::string& prefix);
};

}  // namespace zazovu::system::frontEnds
