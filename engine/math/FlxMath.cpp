/*
 * Numeric helpers that keep no state, so each result depends only on the arguments. Limits passed
 * as optionals may be absent, which leaves that side open, while the rectangle tests fail on a
 * null rectangle and otherwise share one coordinate check.
 */
#include "engine/math/FlxMath.h"

#include <cstdint>

#include "engine/math/FlxRect.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Failure.h"

namespace zazovu::math {

// Halves round upward, not away from zero: -2.5 with precision 0 gives -2. A negative precision
// acts as 0.
double FlxMath::roundDecimal(double value, rt::Int precision) {
    double mult = 1;
    for (rt::Int i = 0; i < precision; ++i) mult *= 10;
    return std::floor(value * mult + 0.5) / mult;
}

// The upper limit is applied last, so it wins if the limits cross: 5 with min 8 and max 3 gives 3.
double FlxMath::bound(double value, std::optional<double> min, std::optional<double> max) {
    double v = value;
    if (min && v < *min) v = *min;
    if (max && v > *max) v = *max;
    return v;
}

// The ratio is not clamped: 10 to 20 at 1.5 gives 25.
double FlxMath::lerp(double a, double b, double ratio) { return (b - a) * ratio + a; }

bool FlxMath::inBounds(double value, std::optional<double> min, std::optional<double> max) {
    return (!min || value >= *min) && (!max || value <= *max);
}

// Testing the lowest bit also works for negative numbers, where a remainder of -1 would not equal
// 1.
bool FlxMath::isOdd(double n) { return (rt::num::toInt(n) & 1) != 0; }
bool FlxMath::isEven(double n) { return (rt::num::toInt(n) & 1) == 0; }

// Neither test holds for NaN, so comparing with it gives 0, as for equal numbers.
rt::Int FlxMath::numericComparison(double num1, double num2) {
    if (num2 > num1) return -1;
    if (num2 < num1) return 1;
    return 0;
}

// All four edges count as inside, so rectangles that touch both contain a point on their shared
// edge.
bool FlxMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth, double rectHeight) {
    return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY && pointY <= rectY + rectHeight;
}

bool FlxMath::pointInFlxRect(double pointX, double pointY, const rt::Ref<FlxRect>& rect) {
    if (!rect) rt::fail("FlxMath.pointInFlxRect: a required argument is null");
    return pointInCoordinates(pointX, pointY, rect->x, rect->y, rect->width, rect->height);
}

bool FlxMath::pointInRectangle(double pointX, double pointY, const rt::Ref<platform::geom::Rectangle>& rect) {
    if (!rect) rt::fail("FlxMath.pointInRectangle: a required argument is null");
    return pointInCoordinates(pointX, pointY, rect->x, rect->y, rect->width, rect->height);
}

rt::Int FlxMath::maxAdd(rt::Int value, rt::Int amount, rt::Int max, rt::Int min) {
    rt::Int sum = rt::num::add(value, amount);
    if (sum > max) return max;
    return sum > min ? sum : min;
}

rt::Int FlxMath::wrap(rt::Int value, rt::Int min, rt::Int max) {
    // The range is checked before anything divides by it, and the products are taken in
    // 64 bits so that wide ranges and far-off values do not overflow.
    std::int64_t range = static_cast<std::int64_t>(max) - min + 1;
    if (range == 0) rt::fail("Mod by 0 Error.");
    std::int64_t v = value;
    // C++ remainders keep the sign of the dividend, so a low value is first lifted to min or
    // above. For -1 in 0..4 the range is 5, one range is added and the result is 4; 7 needs no
    // lift and gives 2.
    if (v < min) {
        auto times = static_cast<std::int64_t>(static_cast<double>(min - v) / static_cast<double>(range) + 1);
        v += range * times;
    }
    return rt::num::wrap(min + (v - min) % range);
}

// Values outside the first range extrapolate: 15 from 0..10 to 0..100 gives 150. start1 and stop1
// must differ, as their difference is the divisor.
double FlxMath::remapToRange(double value, double start1, double stop1, double start2, double stop2) {
    return ((stop2 - start2) / (stop1 - start1)) * (value - start1) + start2;
}

double FlxMath::dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }

double FlxMath::vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Counts characters in the formatted text, so "12.345" gives 3 and text without a point gives 0.
rt::Int FlxMath::getDecimals(double n) {
    std::string text = rt::num::format(n);
    auto dot = text.find('.');
    if (dot == std::string::npos) return 0;
    auto next = text.find('.', dot + 1);
    return static_cast<rt::Int>((next == std::string::npos ? text.size() : next) - dot - 1);
}

bool FlxMath::equal(double a, double b, double diff) { return std::fabs(a - b) <= diff; }

// Zero counts as positive, so sameSign is true for 0 and 5 but false for 0 and -5.
rt::Int FlxMath::signOf(double n) { return n < 0 ? -1 : 1; }

bool FlxMath::sameSign(double a, double b) { return signOf(a) == signOf(b); }

double FlxMath::fastSin(double n) {
    n *= 0.3183098862;
    // Subtracting an even number brings the scaled value into -1..1, where the curves below apply:
    // 2.5 rounds up to 3, is cut to 2 and leaves 0.5, for which the first curve gives 1.
    if (n > 1)
        n -= rt::num::ceil(n) & ~1;
    else if (n < -1)
        n += rt::num::ceil(-n) & ~1;
    if (n > 0) return (((3.6 * n - 7.2) * n + 0.5) * n + 3.1) * n;
    return (3.1 - ((3.6 * n + 7.2) * n + 0.5) * n) * n;
}

double FlxMath::fastCos(double n) { return fastSin(n + 1.570796327); }

double FlxMath::sinh(double n) { return (std::exp(n) - std::exp(-n)) * 0.5; }

rt::Int FlxMath::absInt(rt::Int n) { return n < 0 ? rt::num::neg(n) : n; }
rt::Int FlxMath::minInt(rt::Int a, rt::Int b) { return a <= b ? a : b; }
rt::Int FlxMath::maxInt(rt::Int a, rt::Int b) { return a >= b ? a : b; }

}  // namespace zazovu::math
