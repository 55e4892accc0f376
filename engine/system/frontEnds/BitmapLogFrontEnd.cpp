#include "engine/system/frontEnds/BitmapLogFrontEnd.h"

using zazovu::system::frontEnds::BitmapLogFrontEnd;

namespace {
rt::Dynamic bitmapLogCallDoesNothing(BitmapLogFrontEnd&, const std::vector<rt::Dynamic>&) { return {}; }
}  // namespace

RT_REGISTER(BitmapLogFrontEnd, "zazovu.system.frontEnds.BitmapLogFrontEnd", rt::Object) {
    c.method("add", bitmapLogCallDoesNothing);
    c.method("clearAt", bitmapLogCallDoesNothing);
    c.method("clear", bitmapLogCallDoesNothing);
    c.method("viewCache", bitmapLogCallDoesNothing);
}
