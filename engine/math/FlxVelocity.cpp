#include "engine/math/FlxVelocity.h"

namespace zazovu::math {

double FlxVelocity::computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
    if (acceleration != 0) {
        velocity += acceleration * elapsed;
    } else if (drag != 0) {
        // Drag slows toward 0 and never carries the velocity past it.
        double d = drag * elapsed;
        if (velocity - d > 0) velocity -= d;
        else if (velocity + d < 0) velocity += d;
        else velocity = 0;
    }
    if (velocity != 0 && max != 0) {
        if (velocity > max) velocity = max;
        else if (velocity < -max) velocity = -max;
    }
    return velocity;
}

rt::Ref<FlxPoint> FlxVelocity::velocityFromAngle(double angle, double speed) {
    double a = (M_PI / 180) * angle;
    return FlxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

}  // namespace zazovu::math
