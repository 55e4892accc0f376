#pragma once
// Sort orders and comparisons handed to the engine's sorts (a group's sort, notes by y).
// The by-name table (whose byY takes objects) is in engine/UtilByName.cpp.
#include <cmath>

#include "runtime/Reflect.h"

namespace zazovu::util {

class FlxSort : public rt::Object {
    RT_CLASS(FlxSort)
public:
    static constexpr rt::Int ASCENDING = -1;
    static constexpr rt::Int DESCENDING = 1;

    // order when value1 < value2, -order when value1 > value2, 0 otherwise (NaN included).
    static rt::Int byValues(rt::Int order, rt::Float value1, rt::Float value2);

    // By the objects' y position; works for any positioned type with a `y` member.
    template <class T>
    static rt::Int byY(rt::Int order, rt::Ref<T> obj1, rt::Ref<T> obj2) {
        return byValues(order, obj1->y, obj2->y);
    }
};

}  // namespace zazovu::util
