#include "engine/system/frontEnds/BitmapLogFrontEnd.h"

#include "runtime/Args.h"

using zazovu::system::frontEnds::BitmapLogFrontEnd;

RT_REGISTER(BitmapLogFrontEnd, "zazovu.system.frontEnds.BitmapLogFrontEnd", rt::Object) {
    for (const char* name : {"add", "clearAt", "clear", "viewCache"})
        c.method(name, rt::callDoesNothing<BitmapLogFrontEnd>);
}
