/*
 * Implements point arithmetic on top of a pooled life cycle. A point leaves the pool through get
 * or weak, is changed in place by operations that mostly return the same point for chaining, and
 * goes back through put. Operations that take another point read its coordinates first and call
 * putWeak on it last, which releases it only if it is weak. A weak point is therefore good for one
 * such call and must not be used afterwards.
 */
#include "engine/math/FlxPoint.h"

#include <cmath>
#include <string>

#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "engine/util/SlabAllocator.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/Failure.h"

namespace zazovu::math {

using rt::Ref;

namespace {
// Scripts reach these operations by name, so a missing required argument fails with a
// message instead of crashing.
template <class T>
void required(const rt::Ref<T>& argument, const char* operation) {
    if (!argument) rt::fail(std::string("FlxPoint.") + operation + ": a required argument is null");
}
}  // namespace

const Ref<util::FlxPool<FlxPoint>>& FlxPoint::get_pool() {
    // Points the pool makes come from slabs, so that an object's points, taken one after the
    // other, lie together in memory.
    static const Ref<util::FlxPool<FlxPoint>> pool = rt::make<util::FlxPool<FlxPoint>>([] {
        // allocate_shared places the point and its reference count in one slab block. It runs only
        // the C++ constructor, so construct follows as a separate step.
        Ref<FlxPoint> point = std::allocate_shared<FlxPoint>(util::SlabAllocator<FlxPoint>{});
        point->construct();
        return point;
    });
    return pool;
}

// A point from the pool may still hold its last user's coordinates, so both are overwritten.
// Clearing _inPool is what lets a later put take effect.
Ref<FlxPoint> FlxPoint::get(double x, double y) {
    Ref<FlxPoint> point = get_pool()->get();
    point->set(x, y);
    point->_inPool = false;
    return point;
}

Ref<FlxPoint> FlxPoint::weak(double x, double y) {
    Ref<FlxPoint> point = get(x, y);
    point->_weak = true;
    return point;
}

void FlxPoint::construct(double x, double y) { set(x, y); }

// Does nothing for a point already in the pool, so a second put cannot hand the pool the same
// object twice, nor for one marked _keptByOwner. Clearing _weak matters because get does not: a
// reused point would otherwise be released by the first operation it is passed to.
void FlxPoint::put() {
    if (_inPool || _keptByOwner) return;
    _weak = false;
    _inPool = true;
    get_pool()->putUnsafe(self<FlxPoint>());
}

void FlxPoint::putWeak() {
    if (_weak) put();
}

Ref<FlxPoint> FlxPoint::set(double x, double y) {
    set_x(x);
    set_y(y);
    return self<FlxPoint>();
}

double FlxPoint::set_x(double value) { return x = value; }
double FlxPoint::set_y(double value) { return y = value; }

Ref<FlxPoint> FlxPoint::add(double dx, double dy) {
    set_x(x + dx);
    set_y(y + dy);
    return self<FlxPoint>();
}

Ref<FlxPoint> FlxPoint::subtract(double dx, double dy) {
    set_x(x - dx);
    set_y(y - dy);
    return self<FlxPoint>();
}

// The argument is released only after its coordinates are read, since a pooled point may be handed
// out again and overwritten. Use addPointWeak to keep a weak argument alive for further calls.
Ref<FlxPoint> FlxPoint::addPoint(const Ref<FlxPoint>& point) {
    required(point, "addPoint");
    addPointWeak(point);
    point->putWeak();
    return self<FlxPoint>();
}

Ref<FlxPoint> FlxPoint::addPointWeak(const Ref<FlxPoint>& point) {
    required(point, "addPointWeak");
    return add(point->x, point->y);
}

Ref<FlxPoint> FlxPoint::subtractPoint(const Ref<FlxPoint>& point) {
    required(point, "subtractPoint");
    subtractPointWeak(point);
    point->putWeak();
    return self<FlxPoint>();
}

Ref<FlxPoint> FlxPoint::subtractPointWeak(const Ref<FlxPoint>& point) {
    required(point, "subtractPointWeak");
    return subtract(point->x, point->y);
}

Ref<FlxPoint> FlxPoint::scale(double k) {
    set_x(x * k);
    set_y(y * k);
    return self<FlxPoint>();
}

Ref<FlxPoint> FlxPoint::copyFrom(const Ref<FlxPoint>& point) {
    required(point, "copyFrom");
    set_x(point->x);
    set_y(point->y);
    point->putWeak();
    return self<FlxPoint>();
}

// Without a target the copy goes into a point from the pool, which the caller then has to put
// back.
Ref<FlxPoint> FlxPoint::copyTo(Ref<FlxPoint> point) {
    if (!point) point = get();
    point->set_x(x);
    point->set_y(y);
    return point;
}

Ref<FlxPoint> FlxPoint::copyFromFlash(const Ref<platform::geom::Point>& flashPoint) {
    required(flashPoint, "copyFromFlash");
    set_x(flashPoint->x);
    set_y(flashPoint->y);
    return self<FlxPoint>();
}

Ref<platform::geom::Point> FlxPoint::copyToFlash(Ref<platform::geom::Point> flashPoint) {
    if (!flashPoint) flashPoint = rt::make<platform::geom::Point>(0.0, 0.0);
    flashPoint->x = x;
    flashPoint->y = y;
    return flashPoint;
}

// Changes the argument, not this point: (3, 4) added to a flash point (10, 10) leaves that one at
// (13, 14).
Ref<platform::geom::Point> FlxPoint::addToFlash(const Ref<platform::geom::Point>& flashPoint) {
    required(flashPoint, "addToFlash");
    flashPoint->x += x;
    flashPoint->y += y;
    return flashPoint;
}

Ref<platform::geom::Point> FlxPoint::subtractFromFlash(const Ref<platform::geom::Point>& flashPoint) {
    required(flashPoint, "subtractFromFlash");
    flashPoint->x -= x;
    flashPoint->y -= y;
    return flashPoint;
}

Ref<FlxPoint> FlxPoint::floor() {
    set_x(rt::num::floor(x));
    set_y(rt::num::floor(y));
    return self<FlxPoint>();
}

Ref<FlxPoint> FlxPoint::ceil() {
    set_x(rt::num::ceil(x));
    set_y(rt::num::ceil(y));
    return self<FlxPoint>();
}

Ref<FlxPoint> FlxPoint::round() {
    set_x(rt::num::round(x));
    set_y(rt::num::round(y));
    return self<FlxPoint>();
}

bool FlxPoint::inCoords(double rectX, double rectY, double rectWidth, double rectHeight) {
    return FlxMath::pointInCoordinates(x, y, rectX, rectY, rectWidth, rectHeight);
}

bool FlxPoint::inRect(const Ref<FlxRect>& rect) {
    required(rect, "inRect");
    return FlxMath::pointInFlxRect(x, y, rect);
}

// Both differences are taken before putWeak, because the other point's coordinates may change once
// it is back in the pool.
double FlxPoint::distanceTo(const Ref<FlxPoint>& point) {
    required(point, "distanceTo");
    double dx = x - point->x;
    double dy = y - point->y;
    point->putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

double FlxPoint::angleBetween(const Ref<FlxPoint>& point) {
    required(point, "angleBetween");
    double dx = point->x - x;
    double dy = point->y - y;
    double angle = 0;
    // Coinciding points have no direction and would divide 0 by 0 below, so they keep the angle 0.
    if (dx != 0 || dy != 0) {
        const double c1 = M_PI * 0.25;
        const double c2 = 3 * c1;
        double ay = dy < 0 ? -dy : dy;
        // The ratio runs from 1 to -1 across each quarter turn and stands in for the arctangent.
        // With dx 1 and dy 0 it is 1, giving c1 - c1 = 0; with dx 0 and ay 1 it is -1, giving 2 *
        // c1, a right angle.
        if (dx >= 0)
            angle = c1 - c1 * ((dx - ay) / (dx + ay));
        else
            angle = c2 - c1 * ((dx + ay) / (ay - dx));
        if (dy < 0) angle = -angle;
        angle = angle * (180 / M_PI);
        // Moves zero from the positive x axis to straight up and keeps the result above -180 and
        // at most 180. Right goes from 0 to 90, up from -90 to 0, and left from 180 to -90; adding
        // 90 there would have given 270.
        if (angle > 90)
            angle = angle - 270;
        else
            angle += 90;
    }
    point->putWeak();
    return angle;
}

// Compares each axis with the default tolerance of FlxMath::equal, 1e-7, rather than bit for bit.
bool FlxPoint::equals(const Ref<FlxPoint>& point) {
    required(point, "equals");
    bool result = FlxMath::equal(x, point->x) && FlxMath::equal(y, point->y);
    point->putWeak();
    return result;
}

// Takes degrees and turns the offset from the pivot: (10, 0) about (0, 0) by 90 lands near (0,
// 10). The result is approximate because fastSin and fastCos are, and the error grows with the
// distance from the pivot.
Ref<FlxPoint> FlxPoint::rotate(const Ref<FlxPoint>& pivot, double angle) {
    required(pivot, "rotate");
    double radians = (M_PI / 180) * angle;
    double sin = FlxMath::fastSin(radians);
    double cos = FlxMath::fastCos(radians);
    // Both offsets are saved first, since set_x overwrites the x that the new y also depends on.
    // The pivot is read again below, so it is released last.
    double dx = x - pivot->x;
    double dy = y - pivot->y;
    set_x(cos * dx - sin * dy + pivot->x);
    set_y(cos * dy + sin * dx + pivot->y);
    pivot->putWeak();
    return self<FlxPoint>();
}

Ref<FlxPoint> FlxPoint::transform(const Ref<platform::geom::Matrix>& m) {
    required(m, "transform");
    // Both results are computed from the old x and y before set stores either.
    return set(x * m->a + y * m->c + m->tx, x * m->b + y * m->d + m->ty);
}

Ref<FlxPoint> FlxPoint::toVector() { return get(x, y); }

std::string FlxPoint::toString() {
    return util::FlxStringUtil::getDebugString({util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y)});
}

}  // namespace zazovu::math

using zazovu::math::FlxPoint;

RT_REGISTER(zazovu::math::FlxPoint, "zazovu.math.FlxPoint", rt::Object) {
    RT_PROPERTY_SET(c, x);
    RT_PROPERTY_SET(c, y);
    RT_FIELD(c, _weak);
    // The member is inherited, so its address has the base class's member type and needs the cast
    // to be registered on FlxPoint.
    c.field("_inPool", static_cast<bool FlxPoint::*>(&FlxPoint::_inPool));
    // Both names, _pool and pool, read the same pool through get_pool.
    c.staticProperty("_pool", static_cast<rt::Ref<zazovu::util::FlxPool<FlxPoint>>*>(nullptr), &FlxPoint::get_pool, nullptr);
    c.staticProperty("pool", static_cast<rt::Ref<zazovu::util::FlxPool<FlxPoint>>*>(nullptr), &FlxPoint::get_pool, nullptr);
    RT_STATIC_METHOD(c, get);
    RT_STATIC_METHOD(c, weak);
    RT_METHOD(c, put);
    RT_METHOD(c, set);
    RT_METHOD(c, destroy);
    RT_METHOD(c, set_x);
    RT_METHOD(c, set_y);
    RT_METHOD(c, putWeak);
    RT_METHOD(c, add);
    RT_METHOD(c, subtract);
    RT_METHOD(c, addPoint);
    RT_METHOD(c, addPointWeak);
    RT_METHOD(c, subtractPoint);
    RT_METHOD(c, subtractPointWeak);
    RT_METHOD(c, scale);
    RT_METHOD(c, copyFrom);
    RT_METHOD(c, copyTo);
    RT_METHOD(c, copyFromFlash);
    RT_METHOD(c, copyToFlash);
    RT_METHOD(c, addToFlash);
    RT_METHOD(c, subtractFromFlash);
    RT_METHOD(c, floor);
    RT_METHOD(c, ceil);
    RT_METHOD(c, round);
    RT_METHOD(c, inCoords);
    RT_METHOD(c, inRect);
    RT_METHOD(c, distanceTo);
    RT_METHOD(c, angleBetween);
    RT_METHOD(c, equals);
    RT_METHOD(c, rotate);
    RT_METHOD(c, transform);
    RT_METHOD(c, toVector);
    RT_METHOD(c, toString);
}
