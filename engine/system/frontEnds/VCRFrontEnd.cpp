#include "engine/system/frontEnds/VCRFrontEnd.h"

namespace zazovu::system::frontEnds {

void VCRFrontEnd::construct() {}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::VCRFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::VCRFrontEnd, "zazovu.system.frontEnds.VCRFrontEnd", rt::Object) {
    c.field("paused", &VCRFrontEnd::paused);
    c.field("stepRequested", &VCRFrontEnd::stepRequested);
    c.method("pause", &VCRFrontEnd::pause);
    c.method("resume", &VCRFrontEnd::resume);
}
