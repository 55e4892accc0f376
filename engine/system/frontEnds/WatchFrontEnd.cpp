#include "engine/system/frontEnds/WatchFrontEnd.h"

using zazovu::system::frontEnds::WatchFrontEnd;

namespace {
rt::Dynamic watchCallDoesNothing(WatchFrontEnd&, const std::vector<rt::Dynamic>&) { return {}; }
}  // namespace

RT_REGISTER(WatchFrontEnd, "zazovu.system.frontEnds.WatchFrontEnd", rt::Object) {
    c.method("add", watchCallDoesNothing);
    c.method("remove", watchCallDoesNothing);
    c.method("addQuick", watchCallDoesNothing);
    c.method("removeQuick", watchCallDoesNothing);
    c.method("addExpression", watchCallDoesNothing);
    c.method("removeExpression", watchCallDoesNothing);
    c.method("addMouse", watchCallDoesNothing);
    c.method("removeMouse", watchCallDoesNothing);
}
