#include "engine/system/frontEnds/BitmapLogFrontEnd.h"

namespace zazovu::system::frontEnds {

void BitmapLogFrontEnd::construct() {}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::BitmapLogFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::BitmapLogFrontEnd, "zazovu.system.frontEnds.BitmapLogFrontEnd", rt::Object) {}
