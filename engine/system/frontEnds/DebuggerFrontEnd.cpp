#include "engine/system/frontEnds/DebuggerFrontEnd.h"

namespace zazovu::system::frontEnds {

void DebuggerFrontEnd::construct() {
    precision = 3;
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::DebuggerFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::DebuggerFrontEnd, "zazovu.system.frontEnds.DebuggerFrontEnd", rt::Object) {
    RT_FIELD(c, precision);
    RT_FIELD(c, drawDebug);
}
