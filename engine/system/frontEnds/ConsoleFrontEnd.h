#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The debugger console's registrations (FlxG.console). The game has no console, so they do
// nothing.
class ConsoleFrontEnd : public rt::Object {
    RT_CLASS(ConsoleFrontEnd)
public:
    bool autoPause = true;
    bool stepAfterCommand = true;

    void construct() {}
    void registerFunction(const std::string&, const rt::Dynamic&) {}
    void registerObject(const std::string&, const rt::Dynamic&) {}
    void registerClass(const rt::Dynamic&) {}
    void registerEnum(const rt::Dynamic&) {}
};

}  // namespace zazovu::system::frontEnds
