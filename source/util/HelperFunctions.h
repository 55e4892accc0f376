#pragma once
// Numeric helpers of the game's shown values.
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class HelperFunctions : public rt::Object {
    RT_CLASS(HelperFunctions)
public:
    // Rounds half up to `precision` decimals (despite the name): 95.555 at 2 gives 95.56.
    static double truncateFloat(double number, rt::Int precision);
    static rt::Int GCD(rt::Int a, rt::Int b);
};
