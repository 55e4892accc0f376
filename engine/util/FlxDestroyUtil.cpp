/*
 * Provides the release helpers to scripts under fixed signatures, since a template has no single
 * address to register. Single objects are tested at run time for the interface they need, arrays
 * pass each element through those same single-object functions, and the bitmap and display-list
 * entries forward to the templates.
 */
#include "engine/util/FlxDestroyUtil.h"

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "runtime/Reflect.h"

namespace zazovu::util {

namespace {
// By-name forms for scripts: any engine object that has the release call.
rt::Dynamic destroyByName(rt::Ref<rt::Object> object) {
    // The cast yields null both for a null object and for one without the interface, so either is
    // passed over silently.
    if (auto d = std::dynamic_pointer_cast<IFlxDestroyable>(object)) d->destroy();
    return {};
}
rt::Dynamic putByName(rt::Ref<rt::Object> object) {
    if (auto p = std::dynamic_pointer_cast<IFlxPooled>(object)) p->put();
    return {};
}
// A loose array is walked by index, re-reading its length, then emptied in place.
template <class Release>
rt::Dynamic walkByName(const rt::Ref<rt::Array>& array, Release release) {
    if (!array) return {};
    for (size_t i = 0; i < array->size(); ++i) {
        // The local reference keeps the item alive during its release, even if that release
        // changes the array.
        rt::Ref<rt::Object> item = (*array)[i].object();
        if (item) release(item);
    }
    // The array object itself is emptied, so every other holder of it sees it empty too.
    array->clear();
    return {};
}
rt::Dynamic destroyArrayByName(rt::Ref<rt::Array> array) { return walkByName(array, destroyByName); }
rt::Dynamic putArrayByName(rt::Ref<rt::Array> array) { return walkByName(array, putByName); }
rt::Dynamic disposeByName(rt::Ref<platform::display::BitmapData> bitmap) { return FlxDestroyUtil::dispose(bitmap); }
// Returns a typed reference, unlike its neighbours, because a bitmap of the right size is handed
// back.
rt::Ref<platform::display::BitmapData> disposeIfNotEqualByName(rt::Ref<platform::display::BitmapData> bitmap, double width, double height) {
    return FlxDestroyUtil::disposeIfNotEqual(bitmap, width, height);
}
rt::Dynamic removeChildByName(rt::Ref<platform::display::DisplayObjectContainer> parent, rt::Ref<platform::display::DisplayObject> child) {
    return FlxDestroyUtil::removeChild(parent, child);
}
}  // namespace

}  // namespace zazovu::util

RT_REGISTER(zazovu::util::FlxDestroyUtil, "zazovu.util.FlxDestroyUtil", rt::Object) {
    c.staticMethod("destroy", &zazovu::util::destroyByName);
    c.staticMethod("destroyArray", &zazovu::util::destroyArrayByName);
    c.staticMethod("put", &zazovu::util::putByName);
    c.staticMethod("putArray", &zazovu::util::putArrayByName);
    c.staticMethod("dispose", &zazovu::util::disposeByName);
    c.staticMethod("disposeIfNotEqual", &zazovu::util::disposeIfNotEqualByName);
    c.staticMethod("removeChild", &zazovu::util::removeChildByName);
}
