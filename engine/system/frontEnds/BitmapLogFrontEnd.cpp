#include "engine/system/frontEnds/BitmapLogFrontEnd.h"

using zazovu::system::frontEnds::BitmapLogFrontEnd;

namespace {
rt::Dynamic nothing(BitmapLogFrontEnd&, const std::vector<rt::Dynamic>&) { return {}; }
}  // namespace

RT_REGISTER(BitmapLogFrontEnd, "zazovu.system.frontEnds.BitmapLogFrontEnd", rt::Object) {
    c.method("add", nothing);
    c.method("clearAt", nothing);
    c.method("clear", nothing);
    c.method("viewCache", nothing);
}
