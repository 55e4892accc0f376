#include "engine/system/frontEnds/ConsoleFrontEnd.h"

namespace zazovu::system::frontEnds {

void ConsoleFrontEnd::construct() {}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::ConsoleFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::ConsoleFrontEnd, "zazovu.system.frontEnds.ConsoleFrontEnd", rt::Object) {
    RT_FIELD(c, autoPause);
}
