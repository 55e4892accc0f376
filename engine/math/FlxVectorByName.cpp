// FlxVector by name: a vector is its point, so every operation and accessor is a class-level
// function whose first argument is that point. A required point (or matrix) that is null fails
// with "FlxVector.<operation>: a required argument is null" instead of being read.
#include <optional>

#include "engine/math/FlxVector.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/Failure.h"
#include "runtime/Reflect.h"

namespace rt {
template <>
struct Convert<zazovu::math::FlxVector> {
    static Dynamic to(const zazovu::math::FlxVector& v) { return Dynamic(v.point()); }
};
}  // namespace rt

namespace zazovu::math {
namespace {

using rt::Dynamic;
using Args = std::vector<Dynamic>;

// The registry's handle on the class; never made (creation by name makes a point).
class FlxVectorStatics : public rt::Object {
    RT_CLASS(FlxVectorStatics)
};

template <class T>
struct Argument {
    static std::decay_t<T> from(const Dynamic& value, const char*) { return rt::fromDynamic<T>(value); }
};
// Passed by const reference: read by the operation, so it must be there.
template <class X>
struct Argument<const rt::Ref<X>&> {
    static rt::Ref<X> from(const Dynamic& value, const char* operation) {
        rt::Ref<X> object = rt::fromDynamic<rt::Ref<X>>(value);
        if (!object) rt::fail(std::string("FlxVector.") + operation + ": a required argument is null");
        return object;
    }
};

template <class R, class... A, size_t... I>
Dynamic callOn(R (FlxVector::*operation)(A...) const, const char* name, const Args& args, std::index_sequence<I...>) {
    auto at = [&](size_t i) { return i < args.size() ? args[i] : Dynamic(); };
    FlxVector self(Argument<const rt::Ref<FlxPoint>&>::from(at(0), name));
    std::tuple<std::decay_t<A>...> converted{Argument<A>::from(at(I + 1), name)...};
    if constexpr (std::is_void_v<R>) {
        (self.*operation)(std::get<I>(converted)...);
        return {};
    } else {
        return rt::toDynamic((self.*operation)(std::get<I>(converted)...));
    }
}

template <class R, class... A>
std::function<Dynamic(const Args&)> onPoint(R (FlxVector::*operation)(A...) const, const char* name) {
    return [operation, name](const Args& args) { return callOn(operation, name, args, std::index_sequence_for<A...>{}); };
}

// Absent coefficients take their defaults (a bounce of 1, no friction), not 0.
Dynamic bounceByName(const Args& args) {
    auto at = [&](size_t i) { return i < args.size() ? args[i] : Dynamic(); };
    auto need = [](const Dynamic& v) { return Argument<const rt::Ref<FlxPoint>&>::from(v, "bounce"); };
    return rt::toDynamic(FlxVector(need(at(0))).bounce(need(at(1)), at(2).isNull() ? 1 : at(2).asFloat()));
}
Dynamic bounceWithFrictionByName(const Args& args) {
    auto at = [&](size_t i) { return i < args.size() ? args[i] : Dynamic(); };
    auto need = [](const Dynamic& v) { return Argument<const rt::Ref<FlxPoint>&>::from(v, "bounceWithFriction"); };
    return rt::toDynamic(
        FlxVector(need(at(0))).bounceWithFriction(need(at(1)), at(2).isNull() ? 1 : at(2).asFloat(), at(3).isNull() ? 0 : at(3).asFloat()));
}

double epsilon = FlxVector::EPSILON;
double epsilonSquared = FlxVector::EPSILON_SQUARED;
rt::Ref<FlxPoint> vector1() { return FlxVector::_vector1(); }
rt::Ref<FlxPoint> vector2() { return FlxVector::_vector2(); }
rt::Ref<FlxPoint> vector3() { return FlxVector::_vector3(); }
rt::Ref<util::FlxPool<FlxPoint>> pool() { return FlxVector::get_pool(); }
rt::Ref<FlxPoint> newByName(double x, double y) { return FlxVector::_new(x, y); }
rt::Ref<FlxPoint> getByName(double x, double y) { return FlxVector::get(x, y); }
rt::Ref<FlxPoint> weakByName(double x, double y) { return FlxVector::weak(x, y); }

}  // namespace
}  // namespace zazovu::math

#define RT_VECTOR_OPERATION(c, name) (c).staticFunction(#name, ::zazovu::math::onPoint(&::zazovu::math::FlxVector::name, #name))

RT_REGISTER(zazovu::math::FlxVectorStatics, "zazovu.math.FlxVector", rt::Object) {
    using namespace zazovu::math;
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        auto at = [&](size_t i) { return i < args.size() ? args[i].asFloat() : 0.0; };
        return FlxVector::_new(at(0), at(1)).point();
    });
    c.staticProperty("EPSILON", &epsilon, nullptr, nullptr);
    c.staticProperty("EPSILON_SQUARED", &epsilonSquared, nullptr, nullptr);
    c.staticProperty("_vector1", static_cast<rt::Ref<FlxPoint>*>(nullptr), &vector1, nullptr);
    c.staticProperty("_vector2", static_cast<rt::Ref<FlxPoint>*>(nullptr), &vector2, nullptr);
    c.staticProperty("_vector3", static_cast<rt::Ref<FlxPoint>*>(nullptr), &vector3, nullptr);
    c.staticProperty("pool", static_cast<rt::Ref<zazovu::util::FlxPool<FlxPoint>>*>(nullptr), &pool, nullptr);
    c.staticMethod("_new", &newByName);
    c.staticMethod("get", &getByName);
    c.staticMethod("weak", &weakByName);
    RT_VECTOR_OPERATION(c, clone);
    RT_VECTOR_OPERATION(c, copyFrom);
    RT_VECTOR_OPERATION(c, copyFromFlash);
    RT_VECTOR_OPERATION(c, set);
    RT_VECTOR_OPERATION(c, set_x);
    RT_VECTOR_OPERATION(c, set_y);
    RT_VECTOR_OPERATION(c, zero);
    RT_VECTOR_OPERATION(c, add);
    RT_VECTOR_OPERATION(c, addPoint);
    RT_VECTOR_OPERATION(c, addNew);
    RT_VECTOR_OPERATION(c, subtract);
    RT_VECTOR_OPERATION(c, subtractPoint);
    RT_VECTOR_OPERATION(c, subtractNew);
    RT_VECTOR_OPERATION(c, scale);
    RT_VECTOR_OPERATION(c, scaleNew);
    RT_VECTOR_OPERATION(c, negate);
    RT_VECTOR_OPERATION(c, negateNew);
    RT_VECTOR_OPERATION(c, ceil);
    RT_VECTOR_OPERATION(c, floor);
    RT_VECTOR_OPERATION(c, round);
    RT_VECTOR_OPERATION(c, rotate);
    RT_VECTOR_OPERATION(c, rotateByRadians);
    RT_VECTOR_OPERATION(c, rotateByDegrees);
    RT_VECTOR_OPERATION(c, rotateWithTrig);
    RT_VECTOR_OPERATION(c, transform);
    RT_VECTOR_OPERATION(c, normalize);
    RT_VECTOR_OPERATION(c, truncate);
    RT_VECTOR_OPERATION(c, setPolarRadians);
    RT_VECTOR_OPERATION(c, setPolarDegrees);
    c.staticFunction("bounce", &bounceByName);
    c.staticFunction("bounceWithFriction", &bounceWithFrictionByName);
    RT_VECTOR_OPERATION(c, get_x);
    RT_VECTOR_OPERATION(c, get_y);
    RT_VECTOR_OPERATION(c, get_length);
    RT_VECTOR_OPERATION(c, set_length);
    RT_VECTOR_OPERATION(c, get_lengthSquared);
    RT_VECTOR_OPERATION(c, get_radians);
    RT_VECTOR_OPERATION(c, set_radians);
    RT_VECTOR_OPERATION(c, get_degrees);
    RT_VECTOR_OPERATION(c, set_degrees);
    RT_VECTOR_OPERATION(c, get_dx);
    RT_VECTOR_OPERATION(c, get_dy);
    RT_VECTOR_OPERATION(c, get_rx);
    RT_VECTOR_OPERATION(c, get_ry);
    RT_VECTOR_OPERATION(c, get_lx);
    RT_VECTOR_OPERATION(c, get_ly);
    RT_VECTOR_OPERATION(c, dotProduct);
    RT_VECTOR_OPERATION(c, dotProductWeak);
    RT_VECTOR_OPERATION(c, dotProdWithNormalizing);
    RT_VECTOR_OPERATION(c, perpProduct);
    RT_VECTOR_OPERATION(c, perpProductWeak);
    RT_VECTOR_OPERATION(c, crossProductLength);
    RT_VECTOR_OPERATION(c, crossProductLengthWeak);
    RT_VECTOR_OPERATION(c, isParallel);
    RT_VECTOR_OPERATION(c, isParallelWeak);
    RT_VECTOR_OPERATION(c, isPerpendicular);
    RT_VECTOR_OPERATION(c, isZero);
    RT_VECTOR_OPERATION(c, isNormalized);
    RT_VECTOR_OPERATION(c, isValid);
    RT_VECTOR_OPERATION(c, radiansBetween);
    RT_VECTOR_OPERATION(c, degreesBetween);
    RT_VECTOR_OPERATION(c, dist);
    RT_VECTOR_OPERATION(c, distSquared);
    RT_VECTOR_OPERATION(c, rightNormal);
    RT_VECTOR_OPERATION(c, leftNormal);
    RT_VECTOR_OPERATION(c, projectTo);
    RT_VECTOR_OPERATION(c, projectToNormalized);
    RT_VECTOR_OPERATION(c, projectToNormalizedWeak);
    RT_VECTOR_OPERATION(c, sign);
    RT_VECTOR_OPERATION(c, ratio);
    RT_VECTOR_OPERATION(c, ratioWeak);
    RT_VECTOR_OPERATION(c, findIntersection);
    RT_VECTOR_OPERATION(c, findIntersectionInBounds);
}
