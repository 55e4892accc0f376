/*
 * Turns a comparison into a sort sign: order -1 with 5 and 2 gives 1.
 */
#include "engine/util/FlxSort.h"

#include "runtime/Num.h"

namespace zazovu::util {

rt::Int FlxSort::byValues(rt::Int order, rt::Float value1, rt::Float value2) {
    if (value1 < value2) return order;
    if (value1 > value2) return rt::num::neg(order);
    return 0;
}

}  // namespace zazovu::util
