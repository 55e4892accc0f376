/*
 * Simple vector arithmetic on a pair of doubles. add, subtract, clone, interpolate and polar
 * return new points, while copyFrom, normalize, offset and setTo change the point in place.
 */
#include "platform/geom/Point.h"

#include <cmath>

#include "runtime/Num.h"

namespace platform::geom {

void Point::construct(double x_, double y_) {
    x = x_;
    y = y_;
}

double Point::get_length() const { return std::sqrt(x * x + y * y); }

// A null operand counts as (0, 0), and the result is still a new point the caller can change
// freely.
rt::Ref<Point> Point::add(const rt::Ref<Point>& other) const { return other ? rt::make<Point>(x + other->x, y + other->y) : clone(); }

rt::Ref<Point> Point::subtract(const rt::Ref<Point>& other) const { return other ? rt::make<Point>(x - other->x, y - other->y) : clone(); }

rt::Ref<Point> Point::clone() const { return rt::make<Point>(x, y); }

void Point::copyFrom(const rt::Ref<Point>& other) {
    if (other) setTo(other->x, other->y);
}

// Exact comparison; a null point is never equal.
bool Point::equals(const rt::Ref<Point>& other) const { return other && other->x == x && other->y == y; }

void Point::normalize(double thickness) {
    double len = get_length();
    if (len == 0) return;  // a zero vector has no direction to keep
    // Divides to unit length, then scales: (3, 4) with thickness 10 has length 5 and becomes (6,
    // 8). A negative thickness turns the vector around.
    x = x / len * thickness;
    y = y / len * thickness;
}

void Point::offset(double dx, double dy) {
    x += dx;
    y += dy;
}

void Point::setTo(double x_, double y_) {
    x = x_;
    y = y_;
}

std::string Point::toString() { return "(x=" + rt::num::format(x) + ", y=" + rt::num::format(y) + ")"; }

double Point::distance(const rt::Ref<Point>& a, const rt::Ref<Point>& b) {
    // A missing point gives distance 0, the same answer as two points that coincide.
    if (!a || !b) return 0;
    double dx = a->x - b->x, dy = a->y - b->y;
    return std::sqrt(dx * dx + dy * dy);
}

rt::Ref<Point> Point::interpolate(const rt::Ref<Point>& a, const rt::Ref<Point>& b, double f) {
    if (!a || !b) return rt::make<Point>();
    // Starts at b and adds the share f of the way to a: from b = 0 to a = 10, f = 0.25 gives 2.5.
    // f is not clamped, so values outside 0 to 1 run past the ends.
    return rt::make<Point>(b->x + f * (a->x - b->x), b->y + f * (a->y - b->y));
}

// The angle is in radians, measured from the x axis.
rt::Ref<Point> Point::polar(double length, double angle) { return rt::make<Point>(length * std::cos(angle), length * std::sin(angle)); }

}  // namespace platform::geom

using platform::geom::Point;
RT_REGISTER(platform::geom::Point, "platform.geom.Point", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_COMPUTED_GET(c, length);
    RT_METHOD(c, add);
    RT_METHOD(c, subtract);
    RT_METHOD(c, clone);
    RT_METHOD(c, copyFrom);
    RT_METHOD(c, equals);
    RT_METHOD(c, normalize);
    RT_METHOD(c, offset);
    RT_METHOD(c, setTo);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // Coordinates that are not passed start at 0.
        return rt::make<Point>(a.size() > 0 ? a[0].asFloat() : 0, a.size() > 1 ? a[1].asFloat() : 0);
    });
}
