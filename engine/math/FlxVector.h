#pragma once
#include <string>

#include "engine/math/FlxPoint.h"

namespace platform::geom {
class Point;
class Matrix;
}  // namespace platform::geom

namespace zazovu::math {

// A FlxPoint seen as a 2D vector: the same object, the same pool and the same weak-argument
// rule. Operations whose names end in Weak never release their arguments; the others put
// back every weak input once the result is computed, in argument order. Destination points
// (clone, normals, projections, intersections) are never released.
class FlxVector {
public:
    static constexpr double EPSILON = 1e-7;
    static constexpr double EPSILON_SQUARED = EPSILON * EPSILON;
    // Scratch vectors made outside the pool; each use overwrites them.
    static const rt::Ref<FlxPoint>& _vector1();
    static const rt::Ref<FlxPoint>& _vector2();
    static const rt::Ref<FlxPoint>& _vector3();

    FlxVector(rt::Ref<FlxPoint> point) : point_(std::move(point)) {}
    operator const rt::Ref<FlxPoint>&() const { return point_; }
    const rt::Ref<FlxPoint>& point() const { return point_; }
    FlxPoint* operator->() const { return point_.get(); }

    static FlxVector _new(double x = 0, double y = 0) { return rt::make<FlxPoint>(x, y); }
    static FlxVector get(double x = 0, double y = 0) { return FlxPoint::get(x, y); }
    static FlxVector weak(double x = 0, double y = 0) { return FlxPoint::weak(x, y); }
    static const rt::Ref<util::FlxPool<FlxPoint>>& get_pool() { return FlxPoint::get_pool(); }

    FlxVector clone(rt::Ref<FlxPoint> vec = nullptr) const;
    FlxVector copyFrom(const rt::Ref<FlxPoint>& vec) const;
    FlxVector copyFromFlash(const rt::Ref<platform::geom::Point>& flashPoint) const;
    FlxVector set(double x = 0, double y = 0) const;
    double set_x(double value) const { return point_->set_x(value); }
    double set_y(double value) const { return point_->set_y(value); }
    FlxVector zero() const;

    FlxVector add(double x, double y) const;
    FlxVector addPoint(const rt::Ref<FlxPoint>& v) const;
    FlxVector addNew(const rt::Ref<FlxPoint>& v) const;
    FlxVector subtract(double x, double y) const;
    FlxVector subtractPoint(const rt::Ref<FlxPoint>& v) const;
    FlxVector subtractNew(const rt::Ref<FlxPoint>& v) const;
    FlxVector scale(double k) const;
    FlxVector scaleNew(double k) const;
    FlxVector negate() const;
    FlxVector negateNew() const;
    FlxVector ceil() const;
    FlxVector floor() const;
    FlxVector round() const;
    FlxVector rotate(const rt::Ref<FlxPoint>& pivot, double degrees) const;
    FlxVector rotateByRadians(double radians) const;
    FlxVector rotateByDegrees(double degrees) const;
    FlxVector rotateWithTrig(double sin, double cos) const;
    FlxVector transform(const rt::Ref<platform::geom::Matrix>& matrix) const;
    FlxVector normalize() const;
    FlxVector truncate(double max) const;
    FlxVector setPolarRadians(double length, double radians) const;
    FlxVector setPolarDegrees(double length, double degrees) const;
    FlxVector bounce(const rt::Ref<FlxPoint>& normal, double bounceCoeff = 1) const;
    FlxVector bounceWithFriction(const rt::Ref<FlxPoint>& normal, double bounceCoeff = 1, double friction = 0) const;

    double get_x() const { return point_->x; }
    double get_y() const { return point_->y; }
    double get_length() const;
    double set_length(double length) const;
    double get_lengthSquared() const;
    double get_radians() const;
    double set_radians(double radians) const;
    double get_degrees() const;
    double set_degrees(double degrees) const;
    double get_dx() const;
    double get_dy() const;
    double get_rx() const { return -point_->y; }
    double get_ry() const { return point_->x; }
    double get_lx() const { return point_->y; }
    double get_ly() const { return -point_->x; }

    double dotProduct(const rt::Ref<FlxPoint>& v) const;
    double dotProductWeak(const rt::Ref<FlxPoint>& v) const;
    double dotProdWithNormalizing(const rt::Ref<FlxPoint>& v) const;
    double perpProduct(const rt::Ref<FlxPoint>& v) const;
    double perpProductWeak(const rt::Ref<FlxPoint>& v) const;
    double crossProductLength(const rt::Ref<FlxPoint>& v) const;
    double crossProductLengthWeak(const rt::Ref<FlxPoint>& v) const;
    bool isParallel(const rt::Ref<FlxPoint>& v) const;
    bool isParallelWeak(const rt::Ref<FlxPoint>& v) const;
    bool isPerpendicular(const rt::Ref<FlxPoint>& v) const;
    bool isZero() const;
    bool isNormalized() const;
    bool isValid() const;
    double radiansBetween(const rt::Ref<FlxPoint>& v) const;
    double degreesBetween(const rt::Ref<FlxPoint>& v) const;
    double dist(const rt::Ref<FlxPoint>& v) const;
    double distSquared(const rt::Ref<FlxPoint>& v) const;
    FlxVector rightNormal(rt::Ref<FlxPoint> vec = nullptr) const;
    FlxVector leftNormal(rt::Ref<FlxPoint> vec = nullptr) const;
    FlxVector projectTo(const rt::Ref<FlxPoint>& v, rt::Ref<FlxPoint> proj = nullptr) const;
    FlxVector projectToNormalized(const rt::Ref<FlxPoint>& v, rt::Ref<FlxPoint> proj = nullptr) const;
    FlxVector projectToNormalizedWeak(const rt::Ref<FlxPoint>& v, rt::Ref<FlxPoint> proj = nullptr) const;
    // The side of b relative to the line from this point through a: 1, -1, or 0 when collinear.
    rt::Int sign(const rt::Ref<FlxPoint>& a, const rt::Ref<FlxPoint>& b) const;
    // Where the line through a along this meets the line through b along v, as a multiple of this.
    double ratio(const rt::Ref<FlxPoint>& a, const rt::Ref<FlxPoint>& b, const rt::Ref<FlxPoint>& v) const;
    double ratioWeak(const rt::Ref<FlxPoint>& a, const rt::Ref<FlxPoint>& b, const rt::Ref<FlxPoint>& v) const;
    FlxVector findIntersection(const rt::Ref<FlxPoint>& a, const rt::Ref<FlxPoint>& b, const rt::Ref<FlxPoint>& v,
                               rt::Ref<FlxPoint> intersection = nullptr) const;
    // The crossing of the segments a..a+this and b..b+v; a crossing at a segment's start does not count.
    FlxVector findIntersectionInBounds(const rt::Ref<FlxPoint>& a, const rt::Ref<FlxPoint>& b, const rt::Ref<FlxPoint>& v,
                                       rt::Ref<FlxPoint> intersection = nullptr) const;

    void put() const { point_->put(); }
    void putWeak() const { point_->putWeak(); }
    std::string toString() const { return point_->toString(); }

private:
    FlxVector self() const { return *this; }
    rt::Ref<FlxPoint> point_;
};

}  // namespace zazovu::math
