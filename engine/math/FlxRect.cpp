/*
 * Implements the rectangle's arithmetic and its trip through the object pool, then exposes both to
 * scripts by name. Methods that change the rectangle mostly funnel into set and return the same
 * object, so calls can be chained. Rectangle and point arguments made with weak are temporaries: a
 * method reads the numbers it needs, then calls putWeak, which recycles the argument if it is weak
 * and leaves others alone. After that call the argument may be handed out again with other values,
 * so its numbers have to be used or copied first.
 */
#include "engine/math/FlxRect.h"

#include <algorithm>
#include <string>

#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "engine/util/SlabAllocator.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Failure.h"

namespace zazovu::math {

using rt::Ref;

namespace {
// Scripts reach these operations by name, so a missing requiredRect argument fails with a
// message instead of crashing.
template <class T>
void requiredRect(const rt::Ref<T>& argument, const char* operation) {
    // A null rectangle passed to overlaps gives "FlxRect.overlaps: a requiredRect argument is
    // null". The check has to come before the first dereference of the argument.
    if (!argument) rt::fail(std::string("FlxRect.") + operation + ": a requiredRect argument is null");
}
}  // namespace

// The pool is a function-local static, so it is built on the first call and does not depend on the
// order in which other statics are initialised.
const Ref<util::FlxPool<FlxRect>>& FlxRect::get_pool() {
    // Made from slabs, like the pooled points.
    static const Ref<util::FlxPool<FlxRect>> pool = rt::make<util::FlxPool<FlxRect>>([] {
        Ref<FlxRect> rect = std::allocate_shared<FlxRect>(util::SlabAllocator<FlxRect>{});
        // Runs after allocate_shared because construct goes through set, which returns a shared
        // reference to the object and so needs an owner to exist.
        rect->construct();
        return rect;
    });
    return pool;
}

// A recycled rectangle still holds its last user's numbers, so they are overwritten here. Clearing
// _inPool makes a later put work again; left true, put would return early and the rectangle would
// not be recycled.
Ref<FlxRect> FlxRect::get(double x, double y, double width, double height) {
    Ref<FlxRect> rect = get_pool()->get();
    rect->set(x, y, width, height);
    rect->_inPool = false;
    return rect;
}

// Meant for passing straight into another call: the receiving method's putWeak recycles it, so the
// caller must not keep using it afterwards.
Ref<FlxRect> FlxRect::weak(double x, double y, double width, double height) {
    Ref<FlxRect> rect = get(x, y, width, height);
    rect->_weak = true;
    return rect;
}

void FlxRect::construct(double x, double y, double width, double height) { set(x, y, width, height); }

// The width is adjusted while x still holds the old edge; swapping the lines would make the
// difference zero. With x 10 and width 20, set_left(15) gives width 20 - 5 = 15 and x 15, so the
// right edge stays at 30.
double FlxRect::set_left(double value) {
    width -= value - x;
    return x = value;
}

// With x 10, set_right(50) gives width 40. A value smaller than x produces a negative width, as
// nothing is clamped.
double FlxRect::set_right(double value) {
    width = value - x;
    return value;
}

// Same order as set_left: height first, from the old y, so that the bottom edge stays put.
double FlxRect::set_top(double value) {
    height -= value - y;
    return y = value;
}

double FlxRect::set_bottom(double value) {
    height = value - y;
    return value;
}

Ref<FlxRect> FlxRect::set(double x_, double y_, double width_, double height_) {
    assign(x_, y_, width_, height_);
    return self<FlxRect>();
}

Ref<FlxRect> FlxRect::setSize(double width_, double height_) {
    width = width_;
    height = height_;
    return self<FlxRect>();
}

Ref<FlxRect> FlxRect::setPosition(double x_, double y_) {
    x = x_;
    y = y_;
    return self<FlxRect>();
}

Ref<FlxRect> FlxRect::offset(double dx, double dy) {
    x += dx;
    y += dy;
    return self<FlxRect>();
}

Ref<FlxRect> FlxRect::copyFrom(const Ref<FlxRect>& rect) {
    requiredRect(rect, "copyFrom");
    set(rect->x, rect->y, rect->width, rect->height);
    // Released after the copy, since a recycled rectangle may be refilled by its next user.
    rect->putWeak();
    return self<FlxRect>();
}

// The target is the result handed back, so it is not released even if it is weak.
Ref<FlxRect> FlxRect::copyTo(const Ref<FlxRect>& rect) {
    requiredRect(rect, "copyTo");
    rect->set(x, y, width, height);
    return rect;
}

Ref<FlxRect> FlxRect::copyFromFlash(const Ref<platform::geom::Rectangle>& flashRect) {
    requiredRect(flashRect, "copyFromFlash");
    return set(flashRect->x, flashRect->y, flashRect->width, flashRect->height);
}

Ref<platform::geom::Rectangle> FlxRect::copyToFlash(Ref<platform::geom::Rectangle> flashRect) {
    // Passing an existing rectangle reuses it and avoids an allocation.
    if (!flashRect) flashRect = rt::make<platform::geom::Rectangle>(0.0, 0.0, 0.0, 0.0);
    flashRect->x = x;
    flashRect->y = y;
    flashRect->width = width;
    flashRect->height = height;
    return flashRect;
}

bool FlxRect::containsPoint(const Ref<FlxPoint>& point) {
    requiredRect(point, "containsPoint");
    // The answer is kept in a local so that the point can be released before returning.
    bool result = FlxMath::pointInFlxRect(point->x, point->y, self<FlxRect>());
    point->putWeak();
    return result;
}

bool FlxRect::overlaps(const Ref<FlxRect>& rect) {
    requiredRect(rect, "overlaps");
    // Two intervals overlap on an axis when each one ends after the other begins; both axes must
    // pass. For x ranges 0 to 10 and 10 to 15, the test 10 > 10 fails.
    bool result = rect->x + rect->width > x && x + width > rect->x && rect->y + rect->height > y && y + height > rect->y;
    rect->putWeak();
    return result;
}

bool FlxRect::equals(const Ref<FlxRect>& rect) {
    requiredRect(rect, "equals");
    bool result = FlxMath::equal(x, rect->x) && FlxMath::equal(y, rect->y) && FlxMath::equal(width, rect->width) &&
                  FlxMath::equal(height, rect->height);
    rect->putWeak();
    return result;
}

// Grows this rectangle to the smallest one holding both. With 0,0,10,10 and 20,5,5,5 the corners
// become 0,0 and 25,10, giving 0,0,25,10. An empty rectangle is not skipped: its position still
// stretches the result.
Ref<FlxRect> FlxRect::unionWith(const Ref<FlxRect>& rect) {
    requiredRect(rect, "unionWith");
    double minX = std::min(rect->x, x);
    double minY = std::min(rect->y, y);
    double maxX = std::max(x + width, rect->x + rect->width);
    double maxY = std::max(y + height, rect->y + rect->height);
    // The four corner values are already in locals, so the argument can go before set runs.
    rect->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

Ref<FlxRect> FlxRect::unionWithPoint(const Ref<FlxPoint>& point) {
    requiredRect(point, "unionWithPoint");
    double minX = std::min(point->x, x);
    double minY = std::min(point->y, y);
    double maxX = std::max(x + width, point->x);
    double maxY = std::max(y + height, point->y);
    point->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

// Replaces the old values; the points may be any two opposite corners. (5,8) and (2,3) give x 2, y
// 3, width 3, height 5.
Ref<FlxRect> FlxRect::fromTwoPoints(const Ref<FlxPoint>& point1, const Ref<FlxPoint>& point2) {
    requiredRect(point1, "fromTwoPoints");
    requiredRect(point2, "fromTwoPoints");
    double minX = std::min(point1->x, point2->x);
    double minY = std::min(point1->y, point2->y);
    double maxX = std::max(point1->x, point2->x);
    double maxY = std::max(point1->y, point2->y);
    point1->putWeak();
    point2->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

Ref<FlxRect> FlxRect::intersection(const Ref<FlxRect>& rect, Ref<FlxRect> result) {
    requiredRect(rect, "intersection");
    // A result taken from the pool starts as 0,0,0,0, so callers that pass none get an empty
    // rectangle when nothing overlaps.
    if (!result) result = get();
    double x0 = std::max(rect->x, x);
    double x1 = std::min(rect->x + rect->width, x + width);
    // Both early exits release the argument too; otherwise a weak rectangle would stay out of the
    // pool whenever there is no overlap.
    if (x0 >= x1) {
        rect->putWeak();
        return result;
    }
    double y0 = std::max(rect->y, y);
    double y1 = std::min(rect->y + rect->height, y + height);
    if (y0 >= y1) {
        rect->putWeak();
        return result;
    }
    rect->putWeak();
    // For 0,0,10,10 and 5,5,10,10 both axes run from 5 to 10, which gives 5,5,5,5.
    return result->set(x0, y0, x1 - x0, y1 - y0);
}

// Position and size are rounded separately, so the far edges can shift by more than one rounding
// step: x 1.5 with width 2.7 becomes 1 and 2, moving the right edge from 4.2 to 3. ceil and round
// work the same way.
Ref<FlxRect> FlxRect::floor() { return set(rt::num::floor(x), rt::num::floor(y), rt::num::floor(width), rt::num::floor(height)); }

Ref<FlxRect> FlxRect::ceil() { return set(rt::num::ceil(x), rt::num::ceil(y), rt::num::ceil(width), rt::num::ceil(height)); }

Ref<FlxRect> FlxRect::round() { return set(rt::num::round(x), rt::num::round(y), rt::num::round(width), rt::num::round(height)); }

std::string FlxRect::toString() {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString(
        {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", width), LabelValuePair::weak("h", height)});
}

void FlxRect::put() {
    // Stops a second put from handing the same object to the pool twice, which could give two
    // users one rectangle.
    if (_inPool || _keptByOwner) return;
    // Cleared here because get does not touch _weak; otherwise the next user's rectangle would be
    // recycled by the first method it was passed to.
    _weak = false;
    _inPool = true;
    get_pool()->putUnsafe(self<FlxRect>());
}

void FlxRect::putWeak() {
    if (_weak && !_inPool) put();
}

}  // namespace zazovu::math

using zazovu::math::FlxRect;

RT_REGISTER(zazovu::math::FlxRect, "zazovu.math.FlxRect", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, width);
    RT_FIELD(c, height);
    RT_FIELD(c, _weak);
    // The flag is inherited, so its member pointer has the base class's type; the cast turns it
    // into one of FlxRect.
    c.field("_inPool", static_cast<bool FlxRect::*>(&FlxRect::_inPool));
    RT_COMPUTED(c, left);
    RT_COMPUTED(c, right);
    RT_COMPUTED(c, top);
    RT_COMPUTED(c, bottom);
    RT_COMPUTED_GET(c, isEmpty);
    // There is no static variable to point at, so the typed null supplies just the property's type
    // and get_pool supplies the value. Both names lead to the same pool.
    c.staticProperty("_pool", static_cast<rt::Ref<zazovu::util::FlxPool<FlxRect>>*>(nullptr), &FlxRect::get_pool, nullptr);
    c.staticProperty("pool", static_cast<rt::Ref<zazovu::util::FlxPool<FlxRect>>*>(nullptr), &FlxRect::get_pool, nullptr);
    RT_STATIC_METHOD(c, get);
    RT_STATIC_METHOD(c, weak);
    RT_METHOD(c, set);
    RT_METHOD(c, setSize);
    RT_METHOD(c, setPosition);
    RT_METHOD(c, offset);
    RT_METHOD(c, copyFrom);
    RT_METHOD(c, copyTo);
    RT_METHOD(c, copyFromFlash);
    RT_METHOD(c, copyToFlash);
    RT_METHOD(c, containsPoint);
    RT_METHOD(c, overlaps);
    RT_METHOD(c, equals);
    // union is a C++ keyword, so the method has another name in C++ and is bound by hand.
    c.method("union", &FlxRect::unionWith);
    RT_METHOD(c, unionWithPoint);
    RT_METHOD(c, fromTwoPoints);
    RT_METHOD(c, intersection);
    RT_METHOD(c, floor);
    RT_METHOD(c, ceil);
    RT_METHOD(c, round);
    RT_METHOD(c, toString);
    RT_METHOD(c, put);
    RT_METHOD(c, putWeak);
    RT_METHOD(c, destroy);
}
