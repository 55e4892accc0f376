#include "engine/util/FlxSignal.h"

namespace zazovu::util {

void FlxSignal0::construct() {
    FlxBaseSignal::construct();
    auto weak = weak_from_this();
    dispatch = [weak] {
        if (auto signal = weak.lock()) static_cast<FlxSignal0*>(signal.get())->dispatch0();
    };
}

void FlxSignal0::dispatch0() { dispatchToListeners(); }

namespace {
// The loosely typed instantiations stand for the signal classes when they are looked up by
// name (scripts and layouts know no C++ argument types).
using rt::Dynamic;
const rt::ClassRegistrar handlerClass(&FlxSignalHandler<>::staticClass);
const rt::ClassRegistrar baseClass(&FlxBaseSignal<>::staticClass);
const rt::ClassRegistrar signal1Class(&FlxSignal1<Dynamic>::staticClass);
const rt::ClassRegistrar signal2Class(&FlxSignal2<Dynamic, Dynamic>::staticClass);
const rt::ClassRegistrar signal3Class(&FlxSignal3<Dynamic, Dynamic, Dynamic>::staticClass);
const rt::ClassRegistrar signal4Class(&FlxSignal4<Dynamic, Dynamic, Dynamic, Dynamic>::staticClass);
}  // namespace

}  // namespace zazovu::util

using zazovu::util::FlxSignal0;

RT_REGISTER(zazovu::util::FlxSignal0, "zazovu.util.FlxSignal0", zazovu::util::FlxBaseSignal<>) { RT_METHOD(c, dispatch0); }
