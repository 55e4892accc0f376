#include "engine/math/FlxVelocity.h"

#include <optional>

#include "engine/FlxSprite.h"
#include "engine/input/FlxPointer.h"
#include "runtime/Failure.h"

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

using zazovu::math::FlxVelocity;

// By name the steering helpers move sprites; touches are pointers. An absent speed is 60.
namespace {
using zazovu::FlxSprite;
using zazovu::input::FlxPointer;
using zazovu::math::FlxPoint;
template <class T>
const rt::Ref<T>& need(const rt::Ref<T>& argument, const char* operation) {
    if (!argument) rt::fail(std::string("FlxVelocity.") + operation + ": a required argument is null");
    return argument;
}
void moveTowardsObjectByName(rt::Ref<FlxSprite> source, rt::Ref<FlxSprite> dest, std::optional<double> speed, rt::Int maxTime) {
    FlxVelocity::moveTowardsObject(need(source, "moveTowardsObject"), need(dest, "moveTowardsObject"), speed.value_or(60), maxTime);
}
void moveTowardsPointByName(rt::Ref<FlxSprite> source, rt::Ref<FlxPoint> target, std::optional<double> speed, rt::Int maxTime) {
    FlxVelocity::moveTowardsPoint(need(source, "moveTowardsPoint"), need(target, "moveTowardsPoint"), speed.value_or(60), maxTime);
}
void moveTowardsMouseByName(rt::Ref<FlxSprite> source, std::optional<double> speed, rt::Int maxTime) {
    FlxVelocity::moveTowardsMouse(need(source, "moveTowardsMouse"), speed.value_or(60), maxTime);
}
void moveTowardsTouchByName(rt::Ref<FlxSprite> source, rt::Ref<FlxPointer> touch, std::optional<double> speed, rt::Int maxTime) {
    FlxVelocity::moveTowardsTouch(need(source, "moveTowardsTouch"), need(touch, "moveTowardsTouch"), speed.value_or(60), maxTime);
}
void accelerateTowardsObjectByName(rt::Ref<FlxSprite> source, rt::Ref<FlxSprite> dest, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsObject(need(source, "accelerateTowardsObject"), need(dest, "accelerateTowardsObject"), acceleration, maxSpeed);
}
void accelerateTowardsPointByName(rt::Ref<FlxSprite> source, rt::Ref<FlxPoint> target, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsPoint(need(source, "accelerateTowardsPoint"), need(target, "accelerateTowardsPoint"), acceleration, maxSpeed);
}
void accelerateTowardsMouseByName(rt::Ref<FlxSprite> source, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsMouse(need(source, "accelerateTowardsMouse"), acceleration, maxSpeed);
}
void accelerateTowardsTouchByName(rt::Ref<FlxSprite> source, rt::Ref<FlxPointer> touch, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsTouch(need(source, "accelerateTowardsTouch"), need(touch, "accelerateTowardsTouch"), acceleration, maxSpeed);
}
void accelerateFromAngleByName(rt::Ref<FlxSprite> source, double radians, double acceleration, double maxSpeed, std::optional<bool> resetVelocity) {
    FlxVelocity::accelerateFromAngle(need(source, "accelerateFromAngle"), radians, acceleration, maxSpeed, resetVelocity.value_or(true));
}
rt::Ref<FlxPoint> velocityFromFacingByName(rt::Ref<FlxSprite> parent, double speed) {
    return FlxVelocity::velocityFromFacing(need(parent, "velocityFromFacing"), speed);
}
}  // namespace
RT_REGISTER(zazovu::math::FlxVelocity, "zazovu.math.FlxVelocity", rt::Object) {
    RT_STATIC_METHOD(c, computeVelocity);
    RT_STATIC_METHOD(c, velocityFromAngle);
    c.staticMethod("moveTowardsObject", &moveTowardsObjectByName);
    c.staticMethod("moveTowardsPoint", &moveTowardsPointByName);
    c.staticMethod("moveTowardsMouse", &moveTowardsMouseByName);
    c.staticMethod("moveTowardsTouch", &moveTowardsTouchByName);
    c.staticMethod("accelerateTowardsObject", &accelerateTowardsObjectByName);
    c.staticMethod("accelerateTowardsPoint", &accelerateTowardsPointByName);
    c.staticMethod("accelerateTowardsMouse", &accelerateTowardsMouseByName);
    c.staticMethod("accelerateTowardsTouch", &accelerateTowardsTouchByName);
    c.staticMethod("accelerateFromAngle", &accelerateFromAngleByName);
    c.staticMethod("velocityFromFacing", &velocityFromFacingByName);
}
