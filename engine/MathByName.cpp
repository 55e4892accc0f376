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
// Hands back the same reference it was given, so a wrapper can check an argument inside the call
// that uses it. The operation is the by-name name, not the wrapper's: a null sprite given to
// distanceBetween fails with "FlxMath.distanceBetween: a required argument is null". The message
// does not tell which of several arguments was null.
template <class T>
const rt::Ref<T>& need(const rt::Ref<T>& argument, const char* operation) {
    if (!argument) rt::fail(std::string(operation) + ": a required argument is null");
    return argument;
}

// ---- FlxMath ----
// Class constants reachable by name.
double minValueFloat = FlxMath::MIN_VALUE_FLOAT;
// These are variables rather than direct uses of the class constants because the table below
// registers each by its address, which has to stay valid as long as the table is used.
double maxValueFloat = FlxMath::MAX_VALUE_FLOAT;
rt::Int minValueInt = FlxMath::MIN_VALUE_INT;
rt::Int maxValueInt = FlxMath::MAX_VALUE_INT;
double squareRootOfTwo = FlxMath::SQUARE_ROOT_OF_TWO;
double epsilon = FlxMath::EPSILON;

// Fixes the argument type to sprites, so that the helper has one concrete signature to register.
// Both arguments are checked before any distance is worked out.
rt::Int distanceBetweenByName(SpriteRef a, SpriteRef b) {
    return FlxMath::distanceBetween(need(a, "FlxMath.distanceBetween"), need(b, "FlxMath.distanceBetween"));
}
// The point is required as much as the sprite; neither falls back to 0, 0.
rt::Int distanceToPointByName(SpriteRef sprite, rt::Ref<FlxPoint> point) {
    return FlxMath::distanceToPoint(need(sprite, "FlxMath.distanceToPoint"), need(point, "FlxMath.distanceToPoint"));
}
// Only the sprite can fail here. A missing mouse counts as screen position 0, 0, so a sprite whose
// origin is at 3, 4 then answers 5.
rt::Int distanceToMouseByName(SpriteRef sprite) { return MouseMath::distanceToMouse(need(sprite, "FlxMath.distanceToMouse")); }
// The touch arrives as the general pointer type, and a null one fails, unlike a missing mouse in
// the mouse form.
rt::Int distanceToTouchByName(SpriteRef sprite, PointerRef touch) {
    return FlxMath::distanceToTouch(need(sprite, "FlxMath.distanceToTouch"), need(touch, "FlxMath.distanceToTouch"));
}
// The default for includeEqual is stated again because a wrapper has its own parameter list; a
// change to the helper's default does not reach callers by name.
bool isDistanceWithinByName(SpriteRef a, SpriteRef b, double distance, bool includeEqual = false) {
    return FlxMath::isDistanceWithin(need(a, "FlxMath.isDistanceWithin"), need(b, "FlxMath.isDistanceWithin"), distance, includeEqual);
}
// The null checks come first, so a null point is a failure and not an answer of false.
bool isDistanceToPointWithinByName(SpriteRef sprite, rt::Ref<FlxPoint> point, double distance, bool includeEqual = false) {
    return FlxMath::isDistanceToPointWithin(need(sprite, "FlxMath.isDistanceToPointWithin"), need(point, "FlxMath.isDistanceToPointWithin"),
                                            distance, includeEqual);
}
// Goes to MouseMath, though its name by name is a FlxMath one. With no mouse the distance is
// measured from 0, 0, so the answer can still be true.
bool isDistanceToMouseWithinByName(SpriteRef sprite, double distance, bool includeEqual = false) {
    return MouseMath::isDistanceToMouseWithin(need(sprite, "FlxMath.isDistanceToMouseWithin"), distance, includeEqual);
}
// Sprite and touch are both required; the distance and includeEqual are passed on as given.
bool isDistanceToTouchWithinByName(SpriteRef sprite, PointerRef touch, double distance, bool includeEqual = false) {
    return FlxMath::isDistanceToTouchWithin(need(sprite, "FlxMath.isDistanceToTouchWithin"), need(touch, "FlxMath.isDistanceToTouchWithin"),
                                            distance, includeEqual);
}

// ---- FlxAngle ----
double angleBetweenByName(SpriteRef a, SpriteRef b, bool asDegrees = false) {
    // The answer is in radians unless asDegrees is set, as in the other angle helpers here.
    return FlxAngle::angleBetween(need(a, "FlxAngle.angleBetween"), need(b, "FlxAngle.angleBetween"), asDegrees);
}
// Same checks as the sprite form, with a point as the target.
double angleBetweenPointByName(SpriteRef sprite, rt::Ref<FlxPoint> point, bool asDegrees = false) {
    return FlxAngle::angleBetweenPoint(need(sprite, "FlxAngle.angleBetweenPoint"), need(point, "FlxAngle.angleBetweenPoint"), asDegrees);
}
// A null object answers 0 without reading the mouse.
double angleBetweenMouseByName(rt::Ref<FlxObject> object, bool asDegrees = false) {
    // The object goes through without need, since MouseMath tests it itself; adding need would
    // turn the 0 into a failure. A mouse 10 to the right of the object's screen position and 10
    // below it gives a quarter of pi, or 45 with asDegrees.
    return MouseMath::angleBetweenMouse(object, asDegrees);
}
// Takes any object, not just sprites, but here a null object fails where the mouse form answers 0.
double angleBetweenTouchByName(rt::Ref<FlxObject> object, PointerRef touch, bool asDegrees = false) {
    return FlxAngle::angleBetweenTouch(need(object, "FlxAngle.angleBetweenTouch"), need(touch, "FlxAngle.angleBetweenTouch"), asDegrees);
}

// ---- FlxVelocity ----
void moveTowardsObjectByName(SpriteRef source, SpriteRef dest, double speed = 60, rt::Int maxTime = 0) {
    // Source and destination are checked before the call, so a null destination fails with the
    // source's motion untouched.
    FlxVelocity::moveTowardsObject(need(source, "FlxVelocity.moveTowardsObject"), need(dest, "FlxVelocity.moveTowardsObject"), speed,
                                   maxTime);
}
// Speed 60 and maxTime 0 apply when the caller leaves them out, the same defaults as in the other
// moveTowards wrappers.
void moveTowardsPointByName(SpriteRef source, rt::Ref<FlxPoint> target, double speed = 60, rt::Int maxTime = 0) {
    FlxVelocity::moveTowardsPoint(need(source, "FlxVelocity.moveTowardsPoint"), need(target, "FlxVelocity.moveTowardsPoint"), speed,
                                  maxTime);
}
// A null source fails even when there is no mouse, because need runs before MouseMath looks for
// one. With a source but no mouse the call does nothing.
void moveTowardsMouseByName(SpriteRef source, double speed = 60, rt::Int maxTime = 0) {
    MouseMath::moveTowardsMouse(need(source, "FlxVelocity.moveTowardsMouse"), speed, maxTime);
}
// A null touch is a failure here, whereas a missing mouse in the form above is quietly passed
// over.
void moveTowardsTouchByName(SpriteRef source, PointerRef touch, double speed = 60, rt::Int maxTime = 0) {
    FlxVelocity::moveTowardsTouch(need(source, "FlxVelocity.moveTowardsTouch"), need(touch, "FlxVelocity.moveTowardsTouch"), speed,
                                  maxTime);
}
// Neither number has a default in the accelerateTowards wrappers: acceleration and maxSpeed come
// from the caller.
void accelerateTowardsObjectByName(SpriteRef source, SpriteRef dest, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsObject(need(source, "FlxVelocity.accelerateTowardsObject"),
                                         need(dest, "FlxVelocity.accelerateTowardsObject"), acceleration, maxSpeed);
}
// The target point is checked like the source, so neither can reach the helper as null.
void accelerateTowardsPointByName(SpriteRef source, rt::Ref<FlxPoint> target, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsPoint(need(source, "FlxVelocity.accelerateTowardsPoint"),
                                        need(target, "FlxVelocity.accelerateTowardsPoint"), acceleration, maxSpeed);
}
// Without a mouse the source keeps its acceleration and speed limit as they were.
void accelerateTowardsMouseByName(SpriteRef source, double acceleration, double maxSpeed) {
    MouseMath::accelerateTowardsMouse(need(source, "FlxVelocity.accelerateTowardsMouse"), acceleration, maxSpeed);
}
// Source and touch are both checked before the helper can change the source.
void accelerateTowardsTouchByName(SpriteRef source, PointerRef touch, double acceleration, double maxSpeed) {
    FlxVelocity::accelerateTowardsTouch(need(source, "FlxVelocity.accelerateTowardsTouch"),
                                        need(touch, "FlxVelocity.accelerateTowardsTouch"), acceleration, maxSpeed);
}
// The angle is in radians, unlike the helpers above that work it out from a target. resetVelocity
// is on unless the caller turns it off.
void accelerateFromAngleByName(SpriteRef source, double radians, double acceleration, double maxSpeed, bool resetVelocity = true) {
    FlxVelocity::accelerateFromAngle(need(source, "FlxVelocity.accelerateFromAngle"), radians, acceleration, maxSpeed, resetVelocity);
}
// The only velocity wrapper with a result: it returns a point and takes the sprite to read the
// facing from.
rt::Ref<FlxPoint> velocityFromFacingByName(SpriteRef parent, double speed) {
    return FlxVelocity::velocityFromFacing(need(parent, "FlxVelocity.velocityFromFacing"), speed);
}

// ---- FlxRandom ----
double multiplier = FlxRandom::MULTIPLIER;
// Held in a variable for the same reason as the FlxMath constants: the table needs an address.
rt::Int modulus = FlxRandom::MODULUS;

// The by-name form of getObject for loose lists (string lists, group members).
rt::Dynamic getObjectByName(FlxRandom& random, const std::vector<rt::Dynamic>& args) {
    // Reads an argument that was not passed as null, so a short argument list and explicit nulls
    // are treated alike. The order is objects, weights, start index, end index.
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
    auto objects = arg(0).arr();
    // Without a list there is nothing to pick from, and the empty value is returned before the
    // generator is used.
    if (!objects) return {};
    std::optional<std::vector<double>> weights;
    // Weights that are missing or not a list leave the option empty, which differs from passing an
    // empty list of weights.
    if (auto w = arg(1).arr()) weights = rt::fromDynamic<std::vector<double>>(arg(1));
    // The end stays unset when null rather than becoming 0, because 0 is itself an index. The
    // start does default to 0: a list, null and 2 give start 2 and no end.
    std::optional<rt::Int> end;
    if (!arg(3).isNull()) end = arg(3).asInt();
    return random.getObject(*objects, weights, arg(2).isNull() ? 0 : arg(2).asInt(), end);
}

// The by-name form for lists of sounds: the list is read as sounds (anything else in it as
// null), as a typed caller hands it over.
rt::Dynamic getSoundByName(FlxRandom& random, const std::vector<rt::Dynamic>& args) {
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
    // Tested before converting, so a first argument that is not a list gives the empty value and
    // not a pick from a converted one.
    if (!arg(0).arr()) return {};
    // Entries that are not sounds keep their place as null, so weights and start and end indexes
    // still match the caller's list.
    auto sounds = rt::fromDynamic<std::vector<rt::Ref<system::FlxSound>>>(arg(0));
    std::optional<std::vector<double>> weights;
    if (arg(1).arr()) weights = rt::fromDynamic<std::vector<double>>(arg(1));
    std::optional<rt::Int> end;
    if (!arg(3).isNull()) end = arg(3).asInt();
    // The pick is a typed reference and is turned back into a loose value for the caller.
    return rt::toDynamic(random.getObject(sounds, weights, arg(2).isNull() ? 0 : arg(2).asInt(), end));
}

}  // namespace
}  // namespace zazovu::math

namespace m = zazovu::math;
using zazovu::math::FlxRandom;

// Helpers with plain arguments are registered directly; those that take sprites or touches go
// through the wrappers above. A wrapper's failure message holds its own copy of the name, so a
// rename has to be made in both places.
RT_REGISTER(zazovu::math::FlxMath, "zazovu.math.FlxMath", rt::Object) {
    c.staticField("MIN_VALUE_FLOAT", &m::minValueFloat);
    c.staticField("MAX_VALUE_FLOAT", &m::maxValueFloat);
    c.staticField("MIN_VALUE_INT", &m::minValueInt);
    c.staticField("MAX_VALUE_INT", &m::maxValueInt);
    c.staticField("SQUARE_ROOT_OF_TWO", &m::squareRootOfTwo);
    c.staticField("EPSILON", &m::epsilon);
    RT_STATIC_METHOD(c, roundDecimal);
    RT_STATIC_METHOD(c, bound);
    RT_STATIC_METHOD(c, lerp);
    RT_STATIC_METHOD(c, inBounds);
    RT_STATIC_METHOD(c, isOdd);
    RT_STATIC_METHOD(c, isEven);
    RT_STATIC_METHOD(c, numericComparison);
    RT_STATIC_METHOD(c, pointInCoordinates);
    RT_STATIC_METHOD(c, pointInFlxRect);
    RT_STATIC_METHOD(c, pointInRectangle);
    // Needs no wrapper: it already has a single signature, and a null rect has an answer (true)
    // instead of a failure.
    c.staticMethod("mouseInFlxRect", &zazovu::MouseMath::mouseInFlxRect);
    RT_STATIC_METHOD(c, maxAdd);
    RT_STATIC_METHOD(c, wrap);
    RT_STATIC_METHOD(c, remapToRange);
    RT_STATIC_METHOD(c, dotProduct);
    RT_STATIC_METHOD(c, vectorLength);
    RT_STATIC_METHOD_AS(c, "distanceBetween", m::distanceBetweenByName);
    RT_STATIC_METHOD_AS(c, "distanceToPoint", m::distanceToPointByName);
    RT_STATIC_METHOD_AS(c, "distanceToMouse", m::distanceToMouseByName);
    RT_STATIC_METHOD_AS(c, "distanceToTouch", m::distanceToTouchByName);
    RT_STATIC_METHOD_AS(c, "isDistanceWithin", m::isDistanceWithinByName);
    RT_STATIC_METHOD_AS(c, "isDistanceToPointWithin", m::isDistanceToPointWithinByName);
    RT_STATIC_METHOD_AS(c, "isDistanceToMouseWithin", m::isDistanceToMouseWithinByName);
    RT_STATIC_METHOD_AS(c, "isDistanceToTouchWithin", m::isDistanceToTouchWithinByName);
    RT_STATIC_METHOD(c, getDecimals);
    RT_STATIC_METHOD(c, equal);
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
    // There is no stored variable behind these two; the getter supplies the value. The cast null
    // pointer carries the type double, which a bare nullptr could not, and no setter is given.
    c.staticProperty("TO_DEG", static_cast<double*>(nullptr), &m::FlxAngle::get_TO_DEG, nullptr);
    c.staticProperty("TO_RAD", static_cast<double*>(nullptr), &m::FlxAngle::get_TO_RAD, nullptr);
    RT_STATIC_METHOD(c, asDegrees);
    RT_STATIC_METHOD(c, asRadians);
    RT_STATIC_METHOD(c, wrapAngle);
    RT_STATIC_METHOD(c, angleFromFacing);
    RT_STATIC_METHOD(c, getCartesianCoords);
    RT_STATIC_METHOD(c, getPolarCoords);
    RT_STATIC_METHOD_AS(c, "angleBetween", m::angleBetweenByName);
    RT_STATIC_METHOD_AS(c, "angleBetweenPoint", m::angleBetweenPointByName);
    RT_STATIC_METHOD_AS(c, "angleBetweenMouse", m::angleBetweenMouseByName);
    RT_STATIC_METHOD_AS(c, "angleBetweenTouch", m::angleBetweenTouchByName);
}

// Only the first two take no sprite and are registered directly; the rest are the checked
// wrappers.
RT_REGISTER(zazovu::math::FlxVelocity, "zazovu.math.FlxVelocity", rt::Object) {
    RT_STATIC_METHOD(c, computeVelocity);
    RT_STATIC_METHOD(c, velocityFromAngle);
    RT_STATIC_METHOD_AS(c, "moveTowardsObject", m::moveTowardsObjectByName);
    RT_STATIC_METHOD_AS(c, "moveTowardsPoint", m::moveTowardsPointByName);
    RT_STATIC_METHOD_AS(c, "moveTowardsMouse", m::moveTowardsMouseByName);
    RT_STATIC_METHOD_AS(c, "moveTowardsTouch", m::moveTowardsTouchByName);
    RT_STATIC_METHOD_AS(c, "accelerateTowardsObject", m::accelerateTowardsObjectByName);
    RT_STATIC_METHOD_AS(c, "accelerateTowardsPoint", m::accelerateTowardsPointByName);
    RT_STATIC_METHOD_AS(c, "accelerateTowardsMouse", m::accelerateTowardsMouseByName);
    RT_STATIC_METHOD_AS(c, "accelerateTowardsTouch", m::accelerateTowardsTouchByName);
    RT_STATIC_METHOD_AS(c, "accelerateFromAngle", m::accelerateFromAngleByName);
    RT_STATIC_METHOD_AS(c, "velocityFromFacing", m::velocityFromFacingByName);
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
    // The C++ names end in an underscore because int, float and bool are keywords; by name they
    // have none.
    RT_METHOD_AS(c, "int", int_);
    // Floats by name stay floats when whole.
    c.method("float", &FlxRandom::float_, [](FlxRandom& r, auto&&... a) -> decltype(rt::Dynamic::strictFloat(r.float_(a...))) {
        // Calls the method itself, not a pointer to it, so its default arguments still apply when
        // fewer are passed. A result of 2.0 is handed over as a float, not as the integer 2.
        return rt::Dynamic::strictFloat(r.float_(a...));
    });
    RT_METHOD_AS(c, "bool", bool_);
    RT_METHOD(c, sign);
    RT_METHOD(c, weightedPick);
    // One name for each kind of list. Strings and group members share the loose form; sounds have
    // their own because their list is converted first.
    c.method("getObject_Array_String", &m::getObjectByName);
    c.method("getObject_zazovu_system_FlxSound", &m::getSoundByName);
    c.method("getObject_zazovu_group_FlxTypedGroup_T", &m::getObjectByName);
    RT_METHOD(c, color);
    c.method("floatNormal", &FlxRandom::floatNormal,
             [](FlxRandom& r, auto&&... a) -> decltype(rt::Dynamic::strictFloat(r.floatNormal(a...))) {
                 // Wrapped like float, so a whole result keeps its float type.
                 return rt::Dynamic::strictFloat(r.floatNormal(a...));
             });
    RT_METHOD(c, resetInitialSeed);
    // The seed accessors can also be called as methods, beside the properties registered above.
    RT_METHOD(c, set_initialSeed);
    RT_METHOD(c, get_currentSeed);
    RT_METHOD(c, set_currentSeed);
    RT_STATIC_METHOD(c, rangeBound);
}
