#include "engine/system/frontEnds/WatchFrontEnd.h"

namespace zazovu::system::frontEnds {

void WatchFrontEnd::construct() {}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::WatchFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::WatchFrontEnd, "zazovu.system.frontEnds.WatchFrontEnd", rt::Object) {}
