#include "engine/system/frontEnds/WatchFrontEnd.h"

#include "runtime/Args.h"

using zazovu::system::frontEnds::WatchFrontEnd;

RT_REGISTER(WatchFrontEnd, "zazovu.system.frontEnds.WatchFrontEnd", rt::Object) {
    for (const char* name : {"add", "remove", "addQuick", "removeQuick", "addExpression",
                             "removeExpression", "addMouse", "removeMouse"})
        c.method(name, rt::callDoesNothing<WatchFrontEnd>);
}
