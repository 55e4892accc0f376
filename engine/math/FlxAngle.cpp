/*
 * Converts between degrees, radians, facings and coordinates; the functions share no state, and
 * those returning a point fill the one given or take one from FlxPoint::get.
 */
#include "engine/math/FlxAngle.h"

namespace zazovu::math {

using util::FlxDirectionFlags;

double FlxAngle::asDegrees(double radians) { return get_TO_DEG() * radians; }
double FlxAngle::asRadians(double degrees) { return get_TO_RAD() * degrees; }

// Moves one full turn per pass, so the cost grows with the distance: 540 becomes 180 and -190
// becomes 170.
double FlxAngle::wrapAngle(double degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

double FlxAngle::angleFromFacing(FlxDirectionFlags facing, bool asDegrees) {
    double degrees = 0;
    // Up is negative because y grows downward. Flags that match no case, such as left with right,
    // give 0, the same as facing right.
    switch (facing.value) {
        case FlxDirectionFlags::LEFT:
            degrees = 180;
            break;
        case FlxDirectionFlags::RIGHT:
            degrees = 0;
            break;
        case FlxDirectionFlags::UP:
            degrees = -90;
            break;
        case FlxDirectionFlags::UP | FlxDirectionFlags::LEFT:
            degrees = -135;
            break;
        case FlxDirectionFlags::UP | FlxDirectionFlags::RIGHT:
            degrees = -45;
            break;
        case FlxDirectionFlags::DOWN:
            degrees = 90;
            break;
        case FlxDirectionFlags::DOWN | FlxDirectionFlags::LEFT:
            degrees = 135;
            break;
        case FlxDirectionFlags::DOWN | FlxDirectionFlags::RIGHT:
            degrees = 45;
            break;
        default:
            degrees = 0;
    }
    return asDegrees ? degrees : get_TO_RAD() * degrees;
}

// The angle is in degrees: radius 10 at 90 gives about (0, 10), which is below the origin on
// screen.
rt::Ref<FlxPoint> FlxAngle::getCartesianCoords(double radius, double angle, rt::Ref<FlxPoint> point) {
    if (!point) point = FlxPoint::get();
    point->set_x(std::cos(angle * get_TO_RAD()) * radius);
    point->set_y(std::sin(angle * get_TO_RAD()) * radius);
    return point;
}

// The result reuses the point's fields: x holds the length and y the angle in degrees, so (0, 5)
// becomes (5, 90).
rt::Ref<FlxPoint> FlxAngle::getPolarCoords(double x, double y, rt::Ref<FlxPoint> point) {
    if (!point) point = FlxPoint::get();
    point->set_x(std::sqrt(x * x + y * y));
    point->set_y(std::atan2(y, x) * get_TO_DEG());
    return point;
}

}  // namespace zazovu::math
