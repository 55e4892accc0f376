#include "source/util/HelperFunctions.h"

#include <cmath>

double HelperFunctions::truncateFloat(double number, rt::Int precision) {
    double f = std::pow(10.0, precision);
    rt::Int n = rt::num::toInt(std::floor(number * f + 0.5));
    return n / f;
}

rt::Int HelperFunctions::GCD(rt::Int a, rt::Int b) {
    while (b != 0) {
        rt::Int r = rt::num::mod(a, b);
        a = b;
        b = r;
    }
    // INT_MIN has no positive 32-bit counterpart; it wraps, as the integer rules say.
    return a < 0 ? rt::num::neg(a) : a;
}

RT_REGISTER(HelperFunctions, "HelperFunctions", rt::Object) {
    RT_STATIC_METHOD(c, truncateFloat);
    RT_STATIC_METHOD(c, GCD);
}
