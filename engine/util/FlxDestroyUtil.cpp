#include "engine/util/FlxDestroyUtil.h"

#include "runtime/Reflect.h"

namespace zazovu::util {

namespace {
// By-name forms for scripts: any engine object that has the release call.
rt::Dynamic destroyByName(rt::Ref<rt::Object> object) {
    if (auto d = std::dynamic_pointer_cast<IFlxDestroyable>(object)) d->destroy();
    return {};
}
rt::Dynamic putByName(rt::Ref<rt::Object> object) {
    if (auto p = std::dynamic_pointer_cast<IFlxPooled>(object)) p->put();
    return {};
}
}  // namespace

}  // namespace zazovu::util

RT_REGISTER(zazovu::util::FlxDestroyUtil, "zazovu.util.FlxDestroyUtil", rt::Object) {
    c.staticMethod("destroy", &zazovu::util::destroyByName);
    c.staticMethod("put", &zazovu::util::putByName);
}
