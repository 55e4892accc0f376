#pragma once
#include <cmath>
#include <limits>
#include <optional>

#include "engine/math/FlxPoint.h"
#include "runtime/Num.h"
#include "runtime/Reflect.h"

namespace platform::geom {
class Rectangle;
}

namespace zazovu::math {

class FlxRect;

// Clamping, interpolation, rounding, integer wrap-around, range remapping, point-in-rectangle
// tests, distances and a fast sine. The distance helpers take any sprite-like object with
// x, y and an origin point, and any touch-like object with screenX and screenY. Those that read
// the mouse (through FlxG) are in engine/MouseMath.h, and the by-name table in
// engine/MathByName.cpp.
class FlxMath : public rt::Object {
    RT_CLASS(FlxMath)
public:
    static constexpr double MIN_VALUE_FLOAT = std::numeric_limits<double>::denorm_min();
    static constexpr double MAX_VALUE_FLOAT = 1.79e308;
    static constexpr rt::Int MIN_VALUE_INT = -2147483647;
    static constexpr rt::Int MAX_VALUE_INT = 2147483647;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
    static constexpr double EPSILON = 1e-7;

    static double roundDecimal(double value, rt::Int precision);
    // max is applied last, so it wins when min > max.
    static double bound(double value, std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt);
    static double lerp(double a, double b, double ratio);
    static bool inBounds(double value, std::optional<double> min, std::optional<double> max);
    static bool isOdd(double n);
    static bool isEven(double n);
    static rt::Int numericComparison(double num1, double num2);
    // Edges count as inside.
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth, double rectHeight);
    static bool pointInFlxRect(double pointX, double pointY, const rt::Ref<FlxRect>& rect);
    static bool pointInRectangle(double pointX, double pointY, const rt::Ref<platform::geom::Rectangle>& rect);
    static rt::Int maxAdd(rt::Int value, rt::Int amount, rt::Int max, rt::Int min = 0);
    // Fails with "Mod by 0 Error." for the empty range max = min - 1.
    static rt::Int wrap(rt::Int value, rt::Int min, rt::Int max);
    static double remapToRange(double value, double start1, double stop1, double start2, double stop2);
    static double dotProduct(double ax, double ay, double bx, double by);
    static double vectorLength(double dx, double dy);
    static rt::Int getDecimals(double n);
    static bool equal(double a, double b, double diff = EPSILON);
    static rt::Int signOf(double n);
    static bool sameSign(double a, double b);
    // Within 0.0011 of the sine, without a library call.
    static double fastSin(double n);
    static double fastCos(double n);
    static double sinh(double n);
    static rt::Int absInt(rt::Int n);
    static rt::Int minInt(rt::Int a, rt::Int b);
    static rt::Int maxInt(rt::Int a, rt::Int b);

    template <class A, class B>
    static rt::Int distanceBetween(const rt::Ref<A>& spriteA, const rt::Ref<B>& spriteB) {
        return rt::num::toInt(vectorLength(originX(*spriteB) - originX(*spriteA), originY(*spriteB) - originY(*spriteA)));
    }
    template <class A, class B>
    static bool isDistanceWithin(const rt::Ref<A>& spriteA, const rt::Ref<B>& spriteB, double distance, bool includeEqual = false) {
        return within(originX(*spriteB) - originX(*spriteA), originY(*spriteB) - originY(*spriteA), distance, includeEqual);
    }
    template <class S>
    static rt::Int distanceToPoint(const rt::Ref<S>& sprite, const rt::Ref<FlxPoint>& point) {
        double dx = originX(*sprite) - point->x, dy = originY(*sprite) - point->y;
        point->putWeak();
        return rt::num::toInt(vectorLength(dx, dy));
    }
    template <class S>
    static bool isDistanceToPointWithin(const rt::Ref<S>& sprite, const rt::Ref<FlxPoint>& point, double distance,
                                        bool includeEqual = false) {
        double dx = originX(*sprite) - point->x, dy = originY(*sprite) - point->y;
        point->putWeak();
        return within(dx, dy, distance, includeEqual);
    }
    template <class S, class T>
    static rt::Int distanceToTouch(const rt::Ref<S>& sprite, const rt::Ref<T>& touch) {
        return rt::num::toInt(vectorLength(originX(*sprite) - touch->screenX, originY(*sprite) - touch->screenY));
    }
    template <class S, class T>
    static bool isDistanceToTouchWithin(const rt::Ref<S>& sprite, const rt::Ref<T>& touch, double distance, bool includeEqual = false) {
        return within(originX(*sprite) - touch->screenX, originY(*sprite) - touch->screenY, distance, includeEqual);
    }

    // The origin point of a sprite: its position plus its rotation origin.
    template <class S>
    static double originX(S& sprite) {
        return sprite.x + sprite.origin->x;
    }
    template <class S>
    static double originY(S& sprite) {
        return sprite.y + sprite.origin->y;
    }
    // Whether (dx, dy) is shorter than the distance (or as long, with includeEqual).
    static bool within(double dx, double dy, double distance, bool includeEqual) {
        double squared = dx * dx + dy * dy;
        return includeEqual ? squared <= distance * distance : distance * distance > squared;
    }
};

}  // namespace zazovu::math
