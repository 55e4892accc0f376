#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// Watched values (FlxG.watch). The game has no watch window, so the calls do nothing.
class WatchFrontEnd : public rt::Object {
    RT_CLASS(WatchFrontEnd)
public:
    void construct() {}
    void add(const rt::Dynamic&, const std::string&, const std::string& = "") {}
    void remove(const rt::Dynamic&, const std::string&) {}
    void addQuick(const std::string&, const rt::Dynamic&) {}
    void removeQuick(const std::string&) {}
    void addExpression(const std::string&, const std::string& = "") {}
    void removeExpression(const std::string&) {}
    void addMouse() {}
    void removeMouse() {}
};

}  // namespace zazovu::system::frontEnds
