#include "engine/system/frontEnds/DebuggerFrontEnd.h"

#include "engine/FlxG.h"
#include "engine/util/FlxStringUtil.h"

namespace zazovu::system::frontEnds {

void DebuggerFrontEnd::construct() {
    precision = 3;
    // Debug strings round to the precision of FlxG.debugger, whichever debugger that is now.
    util::FlxStringUtil::debugPrecision = [] { return FlxG::debugger ? FlxG::debugger->precision : 3; };
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::DebuggerFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::DebuggerFrontEnd, "zazovu.system.frontEnds.DebuggerFrontEnd", rt::Object) {
    RT_FIELD(c, precision);
    RT_FIELD(c, drawDebug);
}
