// The by-name tables of FlxMath, FlxAngle, FlxVelocity and FlxRandom. By name their helpers take
// sprites, objects, pointers and sounds, and some read the mouse: the tables sit above
// engine/math/, which knows none of those.
#include <optional>
#include <string>
#include <vector>

#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/MouseMath.h"
#include "engine/input/FlxPointer.h"
#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxVelocity.h"
#include "engine/system/FlxSound.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Failure.h"
#include "runtime/Reflect.h"

namespace zazovu::math {
namespace {

// By name the distance, angle and steering helpers take sprites (their origin points) and
// touches as pointers; a required one that is null fails naming the operation.
using SpriteRef = rt::Ref<FlxSprite>;
using PointerRef = rt::Ref<input::FlxPointer>;
template <class T>
const rt::Ref<T>& need(const rt::Ref<T>& argument, const char* operation) {
    if (!argument) rt::fail(std::string(operation) + ": a required argument is null");
    return argument;
}

// ---- FlxMath ----
// Class constants reachable by name.
double minValueFloat = FlxMath::MIN_VALUE_FLOAT;
double maxValueFloat = FlxMath::MAX_VALUE_FLOAT;
rt::Int minValueInt = FlxMath::MIN_VALUE_INT;
rt::Int maxValueInt = FlxMath::MAX_VALUE_INT;
double squareRootOfTwo = FlxMath::SQUARE_ROOT_OF_TWO;
double epsilon = FlxMath::EPSILON;
double boundByName(double value, std::optional<double> min, std::optional<double> max) { return FlxMath::bound(value, min, max); }
bool equalByName(double a, double b, std::optional<double> diff) { return FlxMath::equal(a, b, diff.value_or(FlxMath::EPSILON)); }
rt::Int maxAddByName(rt::Int value, rt::Int amount, rt::Int max, std::optional<rt::Int> min) {
    return FlxMath::maxAdd(value, amount, max, min.value_or(0));
}

rt::Int distanceBetweenByName(SpriteRef a, SpriteRef b) {
    return FlxMath::distanceBetween(need(a, "FlxMath.distanceBetween"), need(b, "FlxMath.distanceBetween"));
}
rt::Int distanceToPointByName(SpriteRef sprite, rt::Ref<FlxPoint> point) {
    return FlxMath::distanceToPoint(need(sprite, "FlxMath.distanceToPoint"), need(point, "FlxMath.distanceToPoint"));
}
rt::Int distanceToMouseByName(SpriteRef sprite) { return MouseMath::distanceToMouse(need(sprite, "FlxMath.distanceToMouse")); }
rt::Int distanceToTouchByName(SpriteRef sprite, PointerRef touch) {
    return FlxMath::distanceToTouch(need(sprite, "FlxMath.distanceToTouch"), need(touch, "FlxMath.distanceToTouch"));
}
bool isDistanceWithinByName(SpriteRef a, SpriteRef b, double distance, bool includeEqual) {
    return FlxMath::isDistanceWithin(need(a, "FlxMath.isDistanceWithin"), need(b, "FlxMath.isDistanceWithin"), distance, includeEqual);
}
bool isDistanceToPointWithinByName(SpriteRef sprite, rt::Ref<FlxPoint> point, double distance, bool includeEqual) {
    return FlxMath::isDistanceToPointWithin(need(sprite, "FlxMath.isDistanceToPointWithin"),
        need(point, "FlxMath.isDistanceToPointWithin"), distance, includeEqual);
}
bool isDistanceToMouseWithinByName(SpriteRef sprite, double distance, bool includeEqual) {
    return MouseMath::isDistanceToMouseWithin(need(sprite, "FlxMath.isDistanceToMouseWithin"), distance, includeEqual);
}
bool isDistanceToTouchWithinByName(SpriteRef sprite, PointerRef touch, double distance, bool includeEqual) {
    return FlxMath::isDistanceToTouchWithin(need(sprite, "FlxMath.isDistanceToTouchWithin"),
        need(touch, "FlxMath.isDistanceToTouchWithin"), distance, includeEqual);
}

// ---- FlxAngle ----
double angleBetweenByName(SpriteRef a, SpriteRef b, bool asDegrees) {
    return FlxAngle::angleBetween(need(a, "FlxAngle.angleBetween"), need(b, "FlxAngle.angleBetween"), asDegrees);
}
double angleBetweenPointByName(SpriteRef sprite, rt::Ref<FlxPoint> point, bool asDegrees) {
    return FlxAngle::angleBetweenPoint(need(sprite, "FlxAngle.angleBetweenPoint"), need(point, "FlxAngle.angleBetweenPoint"), asDegrees);
}
// A null object answers 0 without reading the mouse.
double angleBetweenMouseByName(rt::Ref<FlxObject> object, bool asDegrees) { return MouseMath::angleBetweenMouse(object, asDegrees); }
double angleBetweenTouchByName(rt::Ref<FlxObject> object, PointerRef touch, bool asDegrees) {
    return FlxAngle::angleBetweenTouch(need(object, "FlxAngle.angleBetweenTouch"), need(touch, "FlxAngle.angleBetweenTouch"), asDegrees);
}

// ---- FlxVelocity: an absent speed is 60 ----
void moveTowardsObjectByName(SpriteRef source, SpriteRef dest, std::optional<double> speed, rt::Int maxTime) {
    FlxVelocity::moveTowardsObject(need(source, "FlxVelocity.moveTowardsObject"),
        need(dest, "FlxVelocity.moveTowardsObject"), speed.value_or(60), maxTime);
}
void moveTowardsPointByName(SpriteRef source, rt::Ref<FlxPoint> target, std::optional<double> speed, rt::Int maxTime) {
    FlxVelocity::moveTowardsPoint(need(source, "FlxVelocity.moveTowardsPoint"),
        need(target, "FlxVelocity.moveTowardsPoint"), speed.value_or(60), maxTime);
}
void moveTowardsMouseByName(SpriteRef source, std::optional<double> speed, rt::Int maxTime) {
    MouseMath::moveTowardsMouse(need(source, "FlxVelocity.moveTowardsMouse"), speed.value_or(60), maxTime);
}
void moveTowardsTouchByName(SpriteRef source, PointerRef touch, std::optional<double> speed, rt::Int maxTime) {
    FlxVelocity::moveTowardsTouch(need(source, "FlxVelocity.moveTowardsTouch"),
        need(touch, "FlxVelocity.moveTowardsTouch"), speed.value_or(60), maxTime);
}
void accelerateTowardsObjectByName(SpriteRef source, SpriteRef dest, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsObject(need(source, "FlxVelocity.accelerateTowardsObject"),
        need(dest, "FlxVelocity.accelerateTowardsObject"), acceleration, maxSpeed);
}
void accelerateTowardsPointByName(SpriteRef source, rt::Ref<FlxPoint> target, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsPoint(need(source, "FlxVelocity.accelerateTowardsPoint"),
        need(target, "FlxVelocity.accelerateTowardsPoint"), acceleration, maxSpeed);
}
void accelerateTowardsMouseByName(SpriteRef source, double acceleration, double maxSpeed) {
    MouseMath::accelerateTowardsMouse(need(source, "FlxVelocity.accelerateTowardsMouse"), acceleration, maxSpeed);
}
void accelerateTowardsTouchByName(SpriteRef source, PointerRef touch, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsTouch(need(source, "FlxVelocity.accelerateTowardsTouch"),
        need(touch, "FlxVelocity.accelerateTowardsTouch"), acceleration, maxSpeed);
}
void accelerateFromAngleByName(SpriteRef source, double radians, double acceleration, double maxSpeed, std::optional<bool> resetVelocity) {
    FlxVelocity::accelerateFromAngle(need(source, "FlxVelocity.accelerateFromAngle"), radians, acceleration, maxSpeed, resetVelocity.value_or(true));
}
rt::Ref<FlxPoint> velocityFromFacingByName(SpriteRef parent, double speed) {
    return FlxVelocity::velocityFromFacing(need(parent, "FlxVelocity.velocityFromFacing"), speed);
}

// ---- FlxRandom ----
double multiplier = FlxRandom::MULTIPLIER;
rt::Int modulus = FlxRandom::MODULUS;

// The by-name form of getObject for loose lists (string lists, group members).
rt::Dynamic getObjectByName(FlxRandom& random, const std::vector<rt::Dynamic>& args) {
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
    auto objects = arg(0).arr();
    if (!objects) return {};
    std::optional<std::vector<double>> weights;
    if (auto w = arg(1).arr()) weights = rt::fromDynamic<std::vector<double>>(arg(1));
    std::optional<rt::Int> end;
    if (!arg(3).isNull()) end = arg(3).asInt();
    return random.getObject(*objects, weights, arg(2).isNull() ? 0 : arg(2).asInt(), end);
}

// The by-name form for lists of sounds: the list is read as sounds (anything else in it as
// null), as a typed caller hands it over.
rt::Dynamic getSoundByName(FlxRandom& random, const std::vector<rt::Dynamic>& args) {
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
    if (!arg(0).arr()) return {};
    auto sounds = rt::fromDynamic<std::vector<rt::Ref<system::FlxSound>>>(arg(0));
    std::optional<std::vector<double>> weights;
    if (arg(1).arr()) weights = rt::fromDynamic<std::vector<double>>(arg(1));
    std::optional<rt::Int> end;
    if (!arg(3).isNull()) end = arg(3).asInt();
    return rt::toDynamic(random.getObject(sounds, weights, arg(2).isNull() ? 0 : arg(2).asInt(), end));
}

}  // namespace
}  // namespace zazovu::math

namespace m = zazovu::math;
using zazovu::math::FlxRandom;

RT_REGISTER(zazovu::math::FlxMath, "zazovu.math.FlxMath", rt::Object) {
    c.staticField("MIN_VALUE_FLOAT", &m::minValueFloat);
    c.staticField("MAX_VALUE_FLOAT", &m::maxValueFloat);
    c.staticField("MIN_VALUE_INT", &m::minValueInt);
    c.staticField("MAX_VALUE_INT", &m::maxValueInt);
    c.staticField("SQUARE_ROOT_OF_TWO", &m::squareRootOfTwo);
    c.staticField("EPSILON", &m::epsilon);
    RT_STATIC_METHOD(c, roundDecimal);
    c.staticMethod("bound", &m::boundByName);
    RT_STATIC_METHOD(c, lerp);
    RT_STATIC_METHOD(c, inBounds);
    RT_STATIC_METHOD(c, isOdd);
    RT_STATIC_METHOD(c, isEven);
    RT_STATIC_METHOD(c, numericComparison);
    RT_STATIC_METHOD(c, pointInCoordinates);
    RT_STATIC_METHOD(c, pointInFlxRect);
    RT_STATIC_METHOD(c, pointInRectangle);
    c.staticMethod("mouseInFlxRect", &zazovu::MouseMath::mouseInFlxRect);
    c.staticMethod("maxAdd", &m::maxAddByName);
    RT_STATIC_METHOD(c, wrap);
    RT_STATIC_METHOD(c, remapToRange);
    RT_STATIC_METHOD(c, dotProduct);
    RT_STATIC_METHOD(c, vectorLength);
    c.staticMethod("distanceBetween", &m::distanceBetweenByName);
    c.staticMethod("distanceToPoint", &m::distanceToPointByName);
    c.staticMethod("distanceToMouse", &m::distanceToMouseByName);
    c.staticMethod("distanceToTouch", &m::distanceToTouchByName);
    c.staticMethod("isDistanceWithin", &m::isDistanceWithinByName);
    c.staticMethod("isDistanceToPointWithin", &m::isDistanceToPointWithinByName);
    c.staticMethod("isDistanceToMouseWithin", &m::isDistanceToMouseWithinByName);
    c.staticMethod("isDistanceToTouchWithin", &m::isDistanceToTouchWithinByName);
    RT_STATIC_METHOD(c, getDecimals);
    c.staticMethod("equal", &m::equalByName);
    RT_STATIC_METHOD(c, signOf);
    RT_STATIC_METHOD(c, sameSign);
    RT_STATIC_METHOD(c, fastSin);
    RT_STATIC_METHOD(c, fastCos);
    RT_STATIC_METHOD(c, sinh);
    RT_STATIC_METHOD(c, absInt);
    RT_STATIC_METHOD(c, minInt);
    RT_STATIC_METHOD(c, maxInt);
}

RT_REGISTER(zazovu::math::FlxAngle, "zazovu.math.FlxAngle", rt::Object) {
    c.staticProperty("TO_DEG", static_cast<double*>(nullptr), &m::FlxAngle::get_TO_DEG, nullptr);
    c.staticProperty("TO_RAD", static_cast<double*>(nullptr), &m::FlxAngle::get_TO_RAD, nullptr);
    RT_STATIC_METHOD(c, asDegrees);
    RT_STATIC_METHOD(c, asRadians);
    RT_STATIC_METHOD(c, wrapAngle);
    RT_STATIC_METHOD(c, angleFromFacing);
    RT_STATIC_METHOD(c, getCartesianCoords);
    RT_STATIC_METHOD(c, getPolarCoords);
    c.staticMethod("angleBetween", &m::angleBetweenByName);
    c.staticMethod("angleBetweenPoint", &m::angleBetweenPointByName);
    c.staticMethod("angleBetweenMouse", &m::angleBetweenMouseByName);
    c.staticMethod("angleBetweenTouch", &m::angleBetweenTouchByName);
}

RT_REGISTER(zazovu::math::FlxVelocity, "zazovu.math.FlxVelocity", rt::Object) {
    RT_STATIC_METHOD(c, computeVelocity);
    RT_STATIC_METHOD(c, velocityFromAngle);
    c.staticMethod("moveTowardsObject", &m::moveTowardsObjectByName);
    c.staticMethod("moveTowardsPoint", &m::moveTowardsPointByName);
    c.staticMethod("moveTowardsMouse", &m::moveTowardsMouseByName);
    c.staticMethod("moveTowardsTouch", &m::moveTowardsTouchByName);
    c.staticMethod("accelerateTowardsObject", &m::accelerateTowardsObjectByName);
    c.staticMethod("accelerateTowardsPoint", &m::accelerateTowardsPointByName);
    c.staticMethod("accelerateTowardsMouse", &m::accelerateTowardsMouseByName);
    c.staticMethod("accelerateTowardsTouch", &m::accelerateTowardsTouchByName);
    c.staticMethod("accelerateFromAngle", &m::accelerateFromAngleByName);
    c.staticMethod("velocityFromFacing", &m::velocityFromFacingByName);
}

RT_REGISTER(zazovu::math::FlxRandom, "zazovu.math.FlxRandom", rt::Object) {
    c.staticField("MULTIPLIER", &m::multiplier);
    c.staticField("MODULUS", &m::modulus);
    RT_STATIC(c, _arrayFloatHelper);
    RT_PROPERTY_SET(c, initialSeed);
    RT_COMPUTED(c, currentSeed);
    RT_FIELD(c, _hasFloatNormalSpare);
    RT_FIELD(c, _floatNormalRand1);
    RT_FIELD(c, _floatNormalRand2);
    RT_FIELD(c, _twoPI);
    RT_FIELD(c, _floatNormalRho);
    RT_FIELD(c, internalSeed);
    RT_METHOD(c, generate);
    c.method("int", [](FlxRandom& r, const std::vector<rt::Dynamic>& a) -> rt::Dynamic {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        std::optional<std::vector<rt::Int>> excludes;
        if (arg(2).arr()) excludes = rt::fromDynamic<std::vector<rt::Int>>(arg(2));
        return r.int_(arg(0).isNull() ? 0 : arg(0).asInt(), arg(1).isNull() ? FlxRandom::MODULUS : arg(1).asInt(), excludes);
    });
    c.method("float", [](FlxRandom& r, const std::vector<rt::Dynamic>& a) -> rt::Dynamic {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        std::optional<std::vector<double>> excludes;
        if (arg(2).arr()) excludes = rt::fromDynamic<std::vector<double>>(arg(2));
        return rt::Dynamic::strictFloat(r.float_(arg(0).isNull() ? 0 : arg(0).asFloat(), arg(1).isNull() ? 1 : arg(1).asFloat(), excludes));
    });
    c.method("bool", [](FlxRandom& r, const std::vector<rt::Dynamic>& a) -> rt::Dynamic {
        return r.bool_(a.empty() || a[0].isNull() ? 50 : a[0].asFloat());
    });
    c.method("sign", [](FlxRandom& r, const std::vector<rt::Dynamic>& a) -> rt::Dynamic {
        return r.sign(a.empty() || a[0].isNull() ? 50 : a[0].asFloat());
    });
    RT_METHOD(c, weightedPick);
    c.method("getObject_Array_String", &m::getObjectByName);
    c.method("getObject_zazovu_system_FlxSound", &m::getSoundByName);
    c.method("getObject_zazovu_group_FlxTypedGroup_T", &m::getObjectByName);
    RT_METHOD(c, color);
    c.method("floatNormal", [](FlxRandom& r, const std::vector<rt::Dynamic>& a) -> rt::Dynamic {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::Dynamic::strictFloat(r.floatNormal(arg(0).isNull() ? 0 : arg(0).asFloat(), arg(1).isNull() ? 1 : arg(1).asFloat()));
    });
    RT_METHOD(c, resetInitialSeed);
    RT_METHOD(c, set_initialSeed);
    RT_METHOD(c, get_currentSeed);
    RT_METHOD(c, set_currentSeed);
    RT_STATIC_METHOD(c, rangeBound);
}
