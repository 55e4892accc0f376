/*
 * Turns an angle in degrees and a speed into a velocity point from the pool.
 */
#include "engine/math/FlxVelocity.h"

namespace zazovu::math {

rt::Ref<FlxPoint> FlxVelocity::velocityFromAngle(double angle, double speed) {
    double a = (M_PI / 180) * angle;
    return FlxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

}  // namespace zazovu::math
