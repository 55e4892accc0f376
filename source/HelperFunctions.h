/*
 * Rounds to the given decimals: 1.239 with 2 gives 1.24.
 */
#pragma once
#include <cmath>
class HelperFunctions {
public:
    static double truncateFloat(double number, double precision) {
        double p = std::pow(10, precision);
        return std::round(number * p) / p;
    }
};
