#include "engine/system/frontEnds/WatchFrontEnd.h"

using zazovu::system::frontEnds::WatchFrontEnd;

namespace {
rt::Dynamic nothing(WatchFrontEnd&, const std::vector<rt::Dynamic>&) { return {}; }
}  // namespace

RT_REGISTER(WatchFrontEnd, "zazovu.system.frontEnds.WatchFrontEnd", rt::Object) {
    c.method("add", nothing);
    c.method("remove", nothing);
    c.method("addQuick", nothing);
    c.method("removeQuick", nothing);
    c.method("addExpression", nothing);
    c.method("removeExpression", nothing);
    c.method("addMouse", nothing);
    c.method("removeMouse", nothing);
}
