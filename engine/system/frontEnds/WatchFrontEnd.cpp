/*
 * Registers the watch calls by name so that scripts can reach them; those in the loop share a
 * handler that does nothing.
 */
#include "engine/system/frontEnds/WatchFrontEnd.h"

#include "runtime/Args.h"

using zazovu::system::frontEnds::WatchFrontEnd;

RT_REGISTER(WatchFrontEnd, "zazovu.system.frontEnds.WatchFrontEnd", rt::Object) {
    RT_METHOD(c, add);
    RT_METHOD(c, addExpression);
    for (const char* name : {"remove", "addQuick", "removeQuick", "removeExpression", "addMouse", "removeMouse"})
        c.method(name, rt::callDoesNothing<WatchFrontEnd>);
}
