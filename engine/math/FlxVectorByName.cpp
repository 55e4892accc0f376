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
// Lets operations that return a FlxVector hand scripts the underlying point itself, so a script
// can pass the result on as the first argument of the next operation.
template <>
struct Convert<zazovu::math::FlxVector> {
    static Dynamic to(const zazovu::math::FlxVector& v) { return Dynamic(v.point()); }
};
}  // namespace rt

namespace zazovu::math {
namespace {

using rt::Dynamic;

// The registry's handle on the class; never made (creation by name makes a point).
class FlxVectorStatics : public rt::Object {
    // The operations below are registered as static methods, so scripts need no instance of this
    // class.
    RT_CLASS(FlxVectorStatics)
};

// The by-name signature of an operation: the vector's point, then the operation's own parameters.
template <class R, class... A>
auto pointSignature(R (FlxVector::*)(A...) const) -> R (*)(const rt::Ref<FlxPoint>&, A...);

// Together with the specialization below, tells shared references from plain values such as double
// at compile time.
template <class T>
constexpr bool isRef = false;
template <class X>
constexpr bool isRef<rt::Ref<X>> = true;

// Whether an argument the operation reads (a point or matrix it takes by const reference) is null.
template <class Param, class Value>
bool lacks(const Value& value) {
    // How a parameter is declared decides whether null is allowed. Points taken by const reference
    // are read and must exist; destinations such as clone's vec are taken by value and may be
    // null, because the operation then gets one from the pool. The test is if constexpr so that
    // !value is compiled for references alone and a number 0 is not taken as missing.
    if constexpr (std::is_reference_v<Param> && isRef<std::decay_t<Param>>)
        return !value;
    else
        return false;
}

// Params carries the declared parameter types, which the deduced types of values have lost; the
// index pairs each value with its own declaration.
template <class Params, size_t... I, class... V>
bool anyLacking(std::index_sequence<I...>, const V&... values) {
    // The fold stops at the first missing argument. With no values it is simply false.
    return (false || ... || lacks<std::tuple_element_t<I, Params>>(values));
}

// The point, and every point or matrix the operation reads, must be there.
template <class Params, class... V>
void needArguments(const char* operation, const rt::Ref<FlxPoint>& point, const V&... values) {
    // The index sequence is as long as the list of values given, so optional arguments that were
    // left out are not examined. A null v in addPoint fails with "FlxVector.addPoint: a required
    // argument is null".
    if (!point || anyLacking<Params>(std::index_sequence_for<V...>{}, values...))
        rt::fail(std::string("FlxVector.") + operation + ": a required argument is null");
}

// Plain variables, because the properties below are registered by the address of a non-const
// double, which the constexpr members cannot give.
double epsilon = FlxVector::EPSILON;
double epsilonSquared = FlxVector::EPSILON_SQUARED;
// Return the reference by value to match the declared property type; the point behind it is still
// the shared scratch vector.
rt::Ref<FlxPoint> vector1() { return FlxVector::_vector1(); }
rt::Ref<FlxPoint> vector2() { return FlxVector::_vector2(); }
rt::Ref<FlxPoint> vector3() { return FlxVector::_vector3(); }
rt::Ref<util::FlxPool<FlxPoint>> pool() { return FlxVector::get_pool(); }

}  // namespace
}  // namespace zazovu::math

// An operation called on the vector of its first argument, with the operation's own defaults for the
// arguments left out.
#define RT_VECTOR_OPERATION(c, name)                                                                                                   \
    (c).staticMethod(                                                                                                                  \
        #name, decltype(::zazovu::math::pointSignature(&::zazovu::math::FlxVector::name))(nullptr),                                    \
        [](const rt::Ref<::zazovu::math::FlxPoint>& point, auto&&... a) -> decltype(::zazovu::math::FlxVector(point).name(a...)) {     \
            ::zazovu::math::needArguments<::rt::detail::ParametersOf<decltype(&::zazovu::math::FlxVector::name)>>(#name, point, a...); \
            return ::zazovu::math::FlxVector(point).name(a...);                                                                        \
        })

// Scripts find this under the vector's name, although the class behind it is the handle.
RT_REGISTER(zazovu::math::FlxVectorStatics, "zazovu.math.FlxVector", rt::Object) {
    using namespace zazovu::math;
    // Creating a vector by name yields a FlxPoint made outside the pool.
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // Missing coordinates count as 0, so one argument of 3 gives (3,0).
        auto at = [&](size_t i) { return i < args.size() ? args[i].asFloat() : 0.0; };
        return FlxVector::_new(at(0), at(1)).point();
    });
    // Bound by address, unlike the scratch vectors and the pool, which are read through getters
    // and pass a typed null to name their type.
    c.staticProperty("EPSILON", &epsilon, nullptr, nullptr);
    c.staticProperty("EPSILON_SQUARED", &epsilonSquared, nullptr, nullptr);
    // Scripts receive the live scratch points, so values read from them can change after a later
    // vector operation.
    c.staticProperty("_vector1", static_cast<rt::Ref<FlxPoint>*>(nullptr), &vector1, nullptr);
    c.staticProperty("_vector2", static_cast<rt::Ref<FlxPoint>*>(nullptr), &vector2, nullptr);
    c.staticProperty("_vector3", static_cast<rt::Ref<FlxPoint>*>(nullptr), &vector3, nullptr);
    c.staticProperty("pool", static_cast<rt::Ref<zazovu::util::FlxPool<FlxPoint>>*>(nullptr), &pool, nullptr);
    // These three make a point instead of working on one, so they are bound directly, without the
    // leading point argument and its null check.
    RT_STATIC_METHOD_AS(c, "_new", FlxVector::_new);
    RT_STATIC_METHOD_AS(c, "get", FlxVector::get);
    RT_STATIC_METHOD_AS(c, "weak", FlxVector::weak);
    // From here on the script passes the vector's point first. Its null check runs before the
    // FlxVector is built, since the operations dereference the point without testing it.
    RT_VECTOR_OPERATION(c, clone);
    RT_VECTOR_OPERATION(c, copyFrom);
    // The null check covers the platform's point as well, because isRef matches a reference to any
    // type.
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
    // Called with a point and a normal alone, this uses the C++ default bounceCoeff of 1, as just
    // the arguments given are forwarded.
    RT_VECTOR_OPERATION(c, bounce);
    RT_VECTOR_OPERATION(c, bounceWithFriction);
    // Accessors are bound as functions because the script holds a point, not a vector object with
    // properties: the length is read as get_length(point).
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
    // Bound beside the plain form because the choice matters to scripts: after dotProduct a weak v
    // may already be recycled, while this form leaves it usable.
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
    // The destination may be null or left out here, and likewise in the projections and
    // intersections below; the result is then a pooled point.
    RT_VECTOR_OPERATION(c, rightNormal);
    RT_VECTOR_OPERATION(c, leftNormal);
    RT_VECTOR_OPERATION(c, projectTo);
    RT_VECTOR_OPERATION(c, projectToNormalized);
    RT_VECTOR_OPERATION(c, projectToNormalizedWeak);
    RT_VECTOR_OPERATION(c, sign);
    RT_VECTOR_OPERATION(c, ratio);
    RT_VECTOR_OPERATION(c, ratioWeak);
    // a, b and v are required, and a null one is reported before any weak argument has been
    // released.
    RT_VECTOR_OPERATION(c, findIntersection);
    RT_VECTOR_OPERATION(c, findIntersectionInBounds);
}
