#pragma once
#include <cmath>

#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "runtime/Num.h"
#include "runtime/Reflect.h"

namespace zazovu::math {

// The one-axis velocity step of every object's motion, and helpers that aim an object's
// velocity or acceleration at a sprite, a point or a touch, or turn an angle into a velocity.
// The sprite helpers take any sprite-like source (x, y, origin, velocity, acceleration,
// maxVelocity); touch-like targets have screenX and screenY. Angles are radians unless named.
// Steering toward the mouse is in engine/MouseMath.h, the by-name table in engine/MathByName.cpp.
class FlxVelocity : public rt::Object {
    RT_CLASS(FlxVelocity)
public:
    // Inline: every moving object runs it three times an update.
    static double computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
        if (acceleration != 0) {
            velocity += acceleration * elapsed;
        } else if (drag != 0) {
            // Drag slows toward 0 and never carries the velocity past it.
            double d = drag * elapsed;
            if (velocity - d > 0)
                velocity -= d;
            else if (velocity + d < 0)
                velocity += d;
            else
                velocity = 0;
        }
        if (velocity != 0 && max != 0) {
            if (velocity > max)
                velocity = max;
            else if (velocity < -max)
                velocity = -max;
        }
        return velocity;
    }

    template <class S, class D>
    static void moveTowardsObject(const rt::Ref<S>& source, const rt::Ref<D>& dest, double speed = 60, rt::Int maxTime = 0) {
        double angle = FlxAngle::angleBetween(source, dest);
        setVelocity(*source, angle, speedFor(speed, maxTime, [&] { return FlxMath::distanceBetween(source, dest); }));
    }

    // A weak target goes back to its pool once, after both its angle and distance are read.
    template <class S>
    static void moveTowardsPoint(const rt::Ref<S>& source, const rt::Ref<FlxPoint>& target, double speed = 60, rt::Int maxTime = 0) {
        double dx = target->x - FlxMath::originX(*source), dy = target->y - FlxMath::originY(*source);
        double angle = std::atan2(dy, dx);
        double chosen = speedFor(speed, maxTime, [&] { return rt::num::toInt(FlxMath::vectorLength(dx, dy)); });
        target->putWeak();
        setVelocity(*source, angle, chosen);
    }

    template <class S, class T>
    static void moveTowardsTouch(const rt::Ref<S>& source, const rt::Ref<T>& touch, double speed = 60, rt::Int maxTime = 0) {
        double angle = FlxAngle::angleBetweenTouch(source, touch);
        setVelocity(*source, angle, speedFor(speed, maxTime, [&] { return FlxMath::distanceToTouch(source, touch); }));
    }

    template <class S, class D>
    static void accelerateTowardsObject(const rt::Ref<S>& source, const rt::Ref<D>& dest, double acceleration, double maxSpeed) {
        accelerateAlong(*source, FlxAngle::angleBetween(source, dest), acceleration, maxSpeed, true);
    }

    template <class S>
    static void accelerateTowardsPoint(const rt::Ref<S>& source, const rt::Ref<FlxPoint>& target, double acceleration, double maxSpeed) {
        double angle = std::atan2(target->y - FlxMath::originY(*source), target->x - FlxMath::originX(*source));
        target->putWeak();
        accelerateAlong(*source, angle, acceleration, maxSpeed, true);
    }

    template <class S, class T>
    static void accelerateTowardsTouch(const rt::Ref<S>& source, const rt::Ref<T>& touch, double acceleration, double maxSpeed) {
        accelerateAlong(*source, FlxAngle::angleBetweenTouch(source, touch), acceleration, maxSpeed, true);
    }

    template <class S>
    static void accelerateFromAngle(const rt::Ref<S>& source, double radians, double acceleration, double maxSpeed,
                                    bool resetVelocity = true) {
        accelerateAlong(*source, radians, acceleration, maxSpeed, resetVelocity);
    }

    // A point from the pool, owned by the caller.
    static rt::Ref<FlxPoint> velocityFromAngle(double angle, double speed);

    template <class P>
    static rt::Ref<FlxPoint> velocityFromFacing(const rt::Ref<P>& parent, double speed) {
        double a = FlxAngle::angleFromFacing(parent->facing);
        return FlxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
    }

private:
    // With a time limit the speed covers the whole (whole-pixel) distance in that time.
    template <class Distance>
    static double speedFor(double speed, rt::Int maxTime, Distance distance) {
        if (maxTime <= 0) return speed;
        return rt::num::toInt(static_cast<double>(distance()) / (maxTime / 1000.0));
    }

    template <class S>
    static void setVelocity(S& source, double angle, double speed) {
        source.velocity.storeX(std::cos(angle) * speed);
        source.velocity.storeY(std::sin(angle) * speed);
    }

    template <class S>
    static void accelerateAlong(S& source, double angle, double acceleration, double maxSpeed, bool resetVelocity) {
        double sinA = std::sin(angle), cosA = std::cos(angle);
        if (resetVelocity) source.velocity.assign(0, 0);
        source.acceleration.assign(cosA * acceleration, sinA * acceleration);
        source.maxVelocity.assign(std::fabs(cosA * maxSpeed), std::fabs(sinA * maxSpeed));
    }
};

}  // namespace zazovu::math
