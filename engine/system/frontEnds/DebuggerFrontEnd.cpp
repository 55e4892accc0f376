#include "engine/system/frontEnds/DebuggerFrontEnd.h"

namespace zazovu::system::frontEnds {

void DebuggerFrontEnd::construct() {
    precision = 3;
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::DebuggerFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::DebuggerFrontEnd, "zazovu.system.frontEnds.DebuggerFrontEnd", rt::Object) {
    c.field("precision", &DebuggerFrontEnd::precision);
    c.field("drawDebug", &DebuggerFrontEnd::drawDebug);
}
