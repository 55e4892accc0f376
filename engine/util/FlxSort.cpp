#include "engine/util/FlxSort.h"

#include "engine/FlxObject.h"

namespace zazovu::util {

namespace {
rt::Int ascending = FlxSort::ASCENDING;
rt::Int descending = FlxSort::DESCENDING;

// The by-name form of byY, handed to sorts as a function value; a missing object ties.
rt::Int byYObjects(rt::Int order, rt::Ref<FlxObject> obj1, rt::Ref<FlxObject> obj2) {
    if (!obj1 || !obj2) return 0;
    return FlxSort::byY(order, obj1, obj2);
}
}  // namespace

rt::Int FlxSort::byValues(rt::Int order, rt::Float value1, rt::Float value2) {
    if (value1 < value2) return order;
    if (value1 > value2) return rt::num::neg(order);
    return 0;
}

}  // namespace zazovu::util

using zazovu::util::FlxSort;

RT_REGISTER(zazovu::util::FlxSort, "zazovu.util.FlxSort", rt::Object) {
    c.staticField("ASCENDING", &zazovu::util::ascending);
    c.staticField("DESCENDING", &zazovu::util::descending);
    RT_STATIC_METHOD(c, byValues);
    c.staticMethod("byY", &zazovu::util::byYObjects);
}
