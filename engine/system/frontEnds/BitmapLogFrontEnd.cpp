/*
 * Registers the bitmap log class under its runtime name, binding its calls to bodies that do
 * nothing.
 */
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"

#include "runtime/Args.h"

using zazovu::system::frontEnds::BitmapLogFrontEnd;

RT_REGISTER(BitmapLogFrontEnd, "zazovu.system.frontEnds.BitmapLogFrontEnd", rt::Object) {
    RT_METHOD(c, add);
    RT_METHOD(c, clearAt);
    for (const char* name : {"clear", "viewCache"}) c.method(name, rt::callDoesNothing<BitmapLogFrontEnd>);
}
