/*
 * Does 2D vector arithmetic in place on a shared point. A FlxVector is just a handle, so its const
 * methods still change the point they refer to, and those that modify it return a handle to that
 * same point for chaining. Products and ratios are computed by Weak variants that leave their
 * arguments alone, and the plain versions wrap them and then release weak inputs. Compound
 * operations therefore call the Weak variants while they still need the inputs. Some of them also
 * share static scratch vectors, whose contents do not outlast the next such call.
 */
#include "engine/math/FlxVector.h"

#include <cmath>

#include "engine/math/FlxMath.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

namespace zazovu::math {

using rt::Ref;

namespace {
double dot(const FlxPoint& p, const FlxPoint& q) { return p.x * q.x + p.y * q.y; }
// The negative of cross: for (1,0) and (0,1), cross is 1 and perp is -1. Mixing the two in one
// quotient would flip its sign.
double perp(const FlxPoint& p, const FlxPoint& q) { return p.y * q.x - p.x * q.y; }
double cross(const FlxPoint& p, const FlxPoint& q) { return p.x * q.y - p.y * q.x; }
// Each component is tested on its own, so tiny rounding leftovers count as zero and are kept out
// of divisions and atan2.
bool isZeroPoint(const FlxPoint& p) { return std::fabs(p.x) < FlxVector::EPSILON && std::fabs(p.y) < FlxVector::EPSILON; }
double lengthOf(const FlxPoint& p) { return std::sqrt(p.x * p.x + p.y * p.y); }
}  // namespace

// Used by bounceWithFriction, dotProdWithNormalizing, ratioWeak and findIntersectionInBounds, so a
// value left here is lost when one of them runs.
const Ref<FlxPoint>& FlxVector::_vector1() {
    static const Ref<FlxPoint> v = rt::make<FlxPoint>(0.0, 0.0);
    return v;
}
const Ref<FlxPoint>& FlxVector::_vector2() {
    static const Ref<FlxPoint> v = rt::make<FlxPoint>(0.0, 0.0);
    return v;
}
const Ref<FlxPoint>& FlxVector::_vector3() {
    static const Ref<FlxPoint> v = rt::make<FlxPoint>(0.0, 0.0);
    return v;
}

FlxVector FlxVector::clone(Ref<FlxPoint> vec) const {
    // The new point comes from the pool and belongs to the caller, who should put it back. The New
    // variants, such as addNew, rely on this to leave the original vector unchanged.
    if (!vec) vec = FlxPoint::get();
    vec->set_x(point_->x);
    vec->set_y(point_->y);
    return vec;
}

FlxVector FlxVector::copyFrom(const Ref<FlxPoint>& vec) const {
    point_->set_x(vec->x);
    point_->set_y(vec->y);
    // Both coordinates have been read by now, so a weak source can be recycled.
    vec->putWeak();
    return self();
}

FlxVector FlxVector::copyFromFlash(const Ref<platform::geom::Point>& flashPoint) const { return point_->copyFromFlash(flashPoint); }

FlxVector FlxVector::set(double x, double y) const { return point_->set(x, y); }

FlxVector FlxVector::zero() const {
    point_->set_x(point_->set_y(0));
    return self();
}

FlxVector FlxVector::add(double x, double y) const {
    point_->set_x(x + point_->x);
    point_->set_y(y + point_->y);
    return self();
}

FlxVector FlxVector::addPoint(const Ref<FlxPoint>& v) const { return point_->addPoint(v); }
// Works on a pooled copy; addPoint, not this method, deals with v.
FlxVector FlxVector::addNew(const Ref<FlxPoint>& v) const { return clone().addPoint(v); }

FlxVector FlxVector::subtract(double x, double y) const {
    point_->set_x(point_->x - x);
    point_->set_y(point_->y - y);
    return self();
}

FlxVector FlxVector::subtractPoint(const Ref<FlxPoint>& v) const { return point_->subtractPoint(v); }
FlxVector FlxVector::subtractNew(const Ref<FlxPoint>& v) const { return clone().subtractPoint(v); }
FlxVector FlxVector::scale(double k) const { return point_->scale(k); }
FlxVector FlxVector::scaleNew(double k) const { return clone().scale(k); }

FlxVector FlxVector::negate() const {
    point_->set_x(point_->x * -1);
    point_->set_y(point_->y * -1);
    return self();
}

FlxVector FlxVector::negateNew() const { return clone().negate(); }
FlxVector FlxVector::ceil() const { return point_->ceil(); }
FlxVector FlxVector::floor() const { return point_->floor(); }
FlxVector FlxVector::round() const { return point_->round(); }
FlxVector FlxVector::rotate(const Ref<FlxPoint>& pivot, double degrees) const { return point_->rotate(pivot, degrees); }

FlxVector FlxVector::rotateByRadians(double radians) const { return rotateWithTrig(std::sin(radians), std::cos(radians)); }

FlxVector FlxVector::rotateByDegrees(double degrees) const { return rotateByRadians(degrees * (M_PI / 180)); }

FlxVector FlxVector::rotateWithTrig(double sin, double cos) const {
    // Both results need the old x. Turning (1,0) with sin 1 and cos 0 gives x 0 and then y 0 + 1 *
    // 1 = 1; using the new x would give y 0.
    double oldX = point_->x;
    point_->set_x(cos * point_->x - sin * point_->y);
    point_->set_y(cos * point_->y + sin * oldX);
    return self();
}

FlxVector FlxVector::transform(const Ref<platform::geom::Matrix>& m) const {
    // Copied first because the second line needs the x that the first one overwrites. The
    // translation is added too, so the vector is treated as a position, not a pure direction.
    double x = point_->x, y = point_->y;
    point_->set_x(x * m->a + y * m->c + m->tx);
    point_->set_y(x * m->b + y * m->d + m->ty);
    return self();
}

FlxVector FlxVector::normalize() const {
    // A zero vector has no direction and would divide by zero, so it stays as it is. Otherwise
    // (3,4) is scaled by 1 / 5 to (0.6,0.8).
    if (isZero()) return self();
    return scale(1 / get_length());
}

FlxVector FlxVector::truncate(double max) const {
    // Caps the length and keeps the direction: (6,8) with max 5 becomes (3,4). A shorter vector is
    // rebuilt with its own length, so it changes by rounding at most.
    double length = std::min(max, get_length());
    if (isZero()) return self();
    double angle = std::atan2(point_->y, point_->x);
    point_->set_x(std::cos(angle) * length);
    point_->set_y(std::sin(angle) * length);
    return self();
}

FlxVector FlxVector::setPolarRadians(double length, double radians) const {
    point_->set_x(std::cos(radians) * length);
    point_->set_y(std::sin(radians) * length);
    return self();
}

FlxVector FlxVector::setPolarDegrees(double length, double degrees) const { return setPolarRadians(length, degrees * (M_PI / 180)); }

// Takes away (1 + bounceCoeff) times the part along the normal, which must have length 1. With
// (3,4), normal (0,-1) and coefficient 1, d is -8 and the result is (3,-4). Coefficient 0 leaves
// (3,0), a slide along the surface.
FlxVector FlxVector::bounce(const Ref<FlxPoint>& normal, double bounceCoeff) const {
    double d = dot(*normal, *point_) * (bounceCoeff + 1);
    point_->set_x(point_->x - normal->x * d);
    point_->set_y(point_->y - d * normal->y);
    normal->putWeak();
    return self();
}

// Splits the vector into a part along the surface (v1) and a part along the unit normal (v2), then
// scales them separately. With (3,4), normal (0,-1), bounceCoeff 1 and friction 0.5, v1 is (3,0),
// v2 is (0,4) and the result is (1.5,-4). friction is a plain multiplier: 1 keeps the sliding part
// whole, and the default 0 removes it.
FlxVector FlxVector::bounceWithFriction(const Ref<FlxPoint>& normal, double bounceCoeff, double friction) const {
    const auto& v1 = _vector1();
    const auto& v2 = _vector2();
    const auto& v3 = _vector3();
    v3->set(-normal->y, normal->x);
    double d1 = v3->x * point_->x + v3->y * point_->y;
    v1->set(v3->x * d1, v3->y * d1);
    double d2 = point_->y * normal->y + point_->x * normal->x;
    v2->set(normal->x * d2, normal->y * d2);
    point_->set_x(-v2->x * bounceCoeff + friction * v1->x);
    point_->set_y(v1->y * friction + (-v2->y) * bounceCoeff);
    normal->putWeak();
    return self();
}

double FlxVector::get_length() const { return lengthOf(*point_); }

double FlxVector::set_length(double length) const {
    // Without a direction there is nothing to stretch, so a zero vector stays zero although the
    // requested length is still returned.
    if (!isZero()) {
        double angle = std::atan2(point_->y, point_->x);
        point_->set_x(std::cos(angle) * length);
        point_->set_y(std::sin(angle) * length);
    }
    return length;
}

double FlxVector::get_lengthSquared() const { return point_->x * point_->x + point_->y * point_->y; }

double FlxVector::get_radians() const { return isZero() ? 0 : std::atan2(point_->y, point_->x); }

double FlxVector::set_radians(double radians) const {
    // Has to be read before set_x, which already changes the length. A vector of length 0 stays at
    // zero, so the angle is not remembered.
    double length = get_length();
    point_->set_x(std::cos(radians) * length);
    point_->set_y(std::sin(radians) * length);
    return radians;
}

double FlxVector::get_degrees() const { return (180 / M_PI) * get_radians(); }

double FlxVector::set_degrees(double degrees) const {
    set_radians((M_PI / 180) * degrees);
    return degrees;
}

// These are the components of the unit vector, found without changing the point; a zero vector
// gives 0 for both.
double FlxVector::get_dx() const { return isZero() ? 0 : point_->x / get_length(); }
double FlxVector::get_dy() const { return isZero() ? 0 : point_->y / get_length(); }

double FlxVector::dotProduct(const Ref<FlxPoint>& v) const {
    double result = dotProductWeak(v);
    v->putWeak();
    return result;
}

double FlxVector::dotProductWeak(const Ref<FlxPoint>& v) const { return dot(*point_, *v); }

double FlxVector::dotProdWithNormalizing(const Ref<FlxPoint>& v) const {
    // Normalizes a scratch copy, so v keeps its values, and copyFrom already releases v if it is
    // weak. This vector is not normalized: (3,4) with v (0,2) gives 4.
    FlxVector normalized = FlxVector(_vector1()).copyFrom(v).normalize();
    return dot(*point_, *normalized.point());
}

double FlxVector::perpProduct(const Ref<FlxPoint>& v) const {
    double result = perpProductWeak(v);
    v->putWeak();
    return result;
}

double FlxVector::perpProductWeak(const Ref<FlxPoint>& v) const { return perp(*point_, *v); }

double FlxVector::crossProductLength(const Ref<FlxPoint>& v) const {
    double result = crossProductLengthWeak(v);
    v->putWeak();
    return result;
}

double FlxVector::crossProductLengthWeak(const Ref<FlxPoint>& v) const { return cross(*point_, *v); }

bool FlxVector::isParallel(const Ref<FlxPoint>& v) const {
    bool result = isParallelWeak(v);
    v->putWeak();
    return result;
}

// The threshold applies to the raw product, so the lengths of both vectors affect it. A zero
// vector counts as parallel to any finite vector, and isPerpendicular treats it likewise.
bool FlxVector::isParallelWeak(const Ref<FlxPoint>& v) const { return std::fabs(cross(*point_, *v)) < EPSILON_SQUARED; }

bool FlxVector::isPerpendicular(const Ref<FlxPoint>& v) const {
    bool result = std::fabs(dot(*point_, *v)) < EPSILON_SQUARED;
    v->putWeak();
    return result;
}

bool FlxVector::isZero() const { return isZeroPoint(*point_); }

// Comparing the squared length with 1 avoids a square root.
bool FlxVector::isNormalized() const { return std::fabs(get_lengthSquared() - 1) < EPSILON_SQUARED; }

bool FlxVector::isValid() const { return std::isfinite(point_->x) && std::isfinite(point_->y); }

// The angle has no sign and lies between 0 and pi, so swapping the vectors gives the same answer.
// (1,0) and (0,2) give acos(0), a quarter turn.
double FlxVector::radiansBetween(const Ref<FlxPoint>& v) const {
    double result = std::acos(dot(*point_, *v) / (lengthOf(*v) * get_length()));
    v->putWeak();
    return result;
}

double FlxVector::degreesBetween(const Ref<FlxPoint>& v) const { return (180 / M_PI) * radiansBetween(v); }

// distSquared releases v, so no release follows here. From (1,2) to (4,6) the squares add up to 25
// and the distance is 5.
double FlxVector::dist(const Ref<FlxPoint>& v) const { return std::sqrt(distSquared(v)); }

double FlxVector::distSquared(const Ref<FlxPoint>& v) const {
    double dx = v->x - point_->x, dy = v->y - point_->y;
    v->putWeak();
    return dx * dx + dy * dy;
}

FlxVector FlxVector::rightNormal(Ref<FlxPoint> vec) const {
    if (!vec) vec = FlxPoint::get();
    // A quarter turn: (1,0) becomes (0,1), while leftNormal gives (0,-1). Both coordinates are
    // read before set runs, so the destination may be this very point.
    vec->set(-point_->y, point_->x);
    return vec;
}

FlxVector FlxVector::leftNormal(Ref<FlxPoint> vec) const {
    if (!vec) vec = FlxPoint::get();
    vec->set(point_->y, -point_->x);
    return vec;
}

// Dividing by v's squared length lets v have any non-zero length: (3,4) onto (2,0) gives d 6, s 4
// and the result (3,0). A zero v gives 0 / 0, so NaN coordinates.
FlxVector FlxVector::projectTo(const Ref<FlxPoint>& v, Ref<FlxPoint> proj) const {
    double d = dot(*v, *point_);
    double s = v->x * v->x + v->y * v->y;
    if (!proj) proj = FlxPoint::get();
    proj->set(v->x * d / s, v->y * d / s);
    // Must follow the pool request above; released earlier, v itself could be handed out as the
    // destination.
    v->putWeak();
    return proj;
}

FlxVector FlxVector::projectToNormalized(const Ref<FlxPoint>& v, Ref<FlxPoint> proj) const {
    FlxVector result = projectToNormalizedWeak(v, std::move(proj));
    v->putWeak();
    return result;
}

// Skips the division, so v must have length 1: (3,4) onto (0,1) gives (0,4).
FlxVector FlxVector::projectToNormalizedWeak(const Ref<FlxPoint>& v, Ref<FlxPoint> proj) const {
    double d = dot(*v, *point_);
    if (!proj) proj = FlxPoint::get();
    proj->set(v->x * d, v->y * d);
    return proj;
}

rt::Int FlxVector::sign(const Ref<FlxPoint>& a, const Ref<FlxPoint>& b) const {
    double s = (b->y - point_->y) * (a->x - point_->x) - (a->y - point_->y) * (b->x - point_->x);
    a->putWeak();
    b->putWeak();
    // Keeps the division below from becoming 0 / 0. With this point at (0,0), a at (1,0) and b at
    // (0,1), s is 1 and the result is 1.
    if (s == 0) return 0;
    return rt::num::round(s / std::fabs(s));
}

double FlxVector::ratio(const Ref<FlxPoint>& a, const Ref<FlxPoint>& b, const Ref<FlxPoint>& v) const {
    double t = ratioWeak(a, b, v);
    a->putWeak();
    b->putWeak();
    v->putWeak();
    return t;
}

double FlxVector::ratioWeak(const Ref<FlxPoint>& a, const Ref<FlxPoint>& b, const Ref<FlxPoint>& v) const {
    // Parallel directions have no single crossing, and a vector that is too short has no
    // direction, so both report NaN and callers must check for it.
    if (std::fabs(cross(*point_, *v)) < EPSILON_SQUARED || get_lengthSquared() < EPSILON_SQUARED ||
        v->x * v->x + v->y * v->y < EPSILON_SQUARED)
        return NAN;
    const auto& v1 = _vector1();
    v1->set(b->x, b->y);
    // The Weak form keeps a usable, since findIntersection still reads it after this returns.
    v1->subtractPointWeak(a);
    // With this (2,0), a (0,0), b (1,-1) and v (0,2), v1 is (1,-1) and the ratio is -2 / -4 = 0.5:
    // the lines meet halfway along this vector, at (1,0).
    return perp(*v1, *v) / perp(*point_, *v);
}

FlxVector FlxVector::findIntersection(const Ref<FlxPoint>& a, const Ref<FlxPoint>& b, const Ref<FlxPoint>& v,
                                      Ref<FlxPoint> intersection) const {
    // Calls ratioWeak because ratio would release a before its coordinates are added below.
    double t = ratioWeak(a, b, v);
    if (!intersection) intersection = FlxPoint::get();
    if (std::isnan(t))
        intersection->set(NAN, NAN);
    else
        intersection->set(point_->x * t + a->x, point_->y * t + a->y);
    a->putWeak();
    b->putWeak();
    v->putWeak();
    return intersection;
}

FlxVector FlxVector::findIntersectionInBounds(const Ref<FlxPoint>& a, const Ref<FlxPoint>& b, const Ref<FlxPoint>& v,
                                              Ref<FlxPoint> intersection) const {
    if (!intersection) intersection = FlxPoint::get();
    double t1 = ratioWeak(a, b, v);
    double t2 = NAN;
    double x = point_->x, y = point_->y;
    if (!(std::fabs(v->x * y - v->y * x) < EPSILON_SQUARED || v->x * v->x + v->y * v->y < EPSILON_SQUARED ||
          get_lengthSquared() < EPSILON_SQUARED)) {
        const auto& v1 = _vector1();
        v1->set(a->x, a->y);
        v1->subtractPointWeak(b);
        // The same crossing measured along v, with v1 now running from b to a. With the numbers
        // from ratioWeak's example, v1 is (-1,1) and t2 is 2 / 4 = 0.5, so both segments contain
        // the point.
        t2 = (x * v1->y - y * v1->x) / (x * v->y - y * v->x);
    }
    // The limits are open at 0 and closed at 1, so a crossing at the far end of a segment does
    // count. A NaN ratio means no crossing, and the result is then a point with NaN coordinates.
    bool inside = !std::isnan(t1) && !std::isnan(t2) && t1 > 0 && t1 <= 1 && t2 > 0 && t2 <= 1;
    if (inside)
        intersection->set(x * t1 + a->x, y * t1 + a->y);
    else
        intersection->set(NAN, NAN);
    a->putWeak();
    b->putWeak();
    v->putWeak();
    return intersection;
}

}  // namespace zazovu::math
