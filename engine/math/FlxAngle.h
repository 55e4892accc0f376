#pragma once
#include <cmath>

#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxDirectionFlags.h"
#include "runtime/Reflect.h"

namespace zazovu::math {

// Degree/radian conversion, angles between objects and points, facing angles and polar
// coordinates. Angles come from atan2 with y downward: 0 points right, positive turns clockwise.
// The object helpers take any sprite-like object (x, y, origin) or positioned object
// (getScreenPosition), and any touch-like object (screenX, screenY). The angle to the mouse is
// in engine/MouseMath.h, and the by-name table in engine/MathByName.cpp.
class FlxAngle : public rt::Object {
    RT_CLASS(FlxAngle)
public:
    static double get_TO_DEG() { return 180 / M_PI; }
    static double get_TO_RAD() { return M_PI / 180; }

    static double asDegrees(double radians);
    static double asRadians(double degrees);
    // Into -180..180; both ends stay as they are.
    static double wrapAngle(double degrees);
    static double angleFromFacing(util::FlxDirectionFlags facing, bool asDegrees = false);
    static rt::Ref<FlxPoint> getCartesianCoords(double radius, double angle, rt::Ref<FlxPoint> point = nullptr);
    static rt::Ref<FlxPoint> getPolarCoords(double x, double y, rt::Ref<FlxPoint> point = nullptr);

    template <class A, class B>
    static double angleBetween(const rt::Ref<A>& spriteA, const rt::Ref<B>& spriteB, bool asDegrees = false) {
        return result(
            std::atan2(FlxMath::originY(*spriteB) - FlxMath::originY(*spriteA), FlxMath::originX(*spriteB) - FlxMath::originX(*spriteA)),
            asDegrees);
    }
    template <class S>
    static double angleBetweenPoint(const rt::Ref<S>& sprite, const rt::Ref<FlxPoint>& point, bool asDegrees = false) {
        double dy = point->y - FlxMath::originY(*sprite), dx = point->x - FlxMath::originX(*sprite);
        point->putWeak();
        return result(std::atan2(dy, dx), asDegrees);
    }
    template <class O, class T>
    static double angleBetweenTouch(const rt::Ref<O>& object, const rt::Ref<T>& touch, bool asDegrees = false) {
        rt::Ref<FlxPoint> p = object->getScreenPosition();
        double dx = touch->screenX - p->x, dy = touch->screenY - p->y;
        p->put();
        return result(std::atan2(dy, dx), asDegrees);
    }

private:
    static double result(double radians, bool asDegrees) { return asDegrees ? radians * get_TO_DEG() : radians; }
};

}  // namespace zazovu::math
