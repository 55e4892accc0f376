#include "engine/system/frontEnds/VCRFrontEnd.h"

namespace zazovu::system::frontEnds {

void VCRFrontEnd::construct() {}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::VCRFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::VCRFrontEnd, "zazovu.system.frontEnds.VCRFrontEnd", rt::Object) {
    RT_FIELD(c, paused);
    RT_FIELD(c, stepRequested);
    RT_METHOD(c, pause);
    RT_METHOD(c, resume);
}
