/*
 * Rectangle arithmetic on a corner and a size. The right and bottom edges are derived from x +
 * width and y + height, so moving the corner moves them too. Set operations return new rectangles,
 * and a width or height of 0 or less counts as empty.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

#include "platform/geom/Point.h"
#include "runtime/Num.h"

namespace platform::geom {

void Rectangle::construct(double x_, double y_, double w, double h) { setTo(x_, y_, w, h); }

rt::Ref<Rectangle> Rectangle::clone() const { return rt::make<Rectangle>(x, y, width, height); }

// The left and top edges belong to the rectangle, the right and bottom ones do not: with x 0 and
// width 10, 0 is inside and 10 is outside. Rectangles side by side therefore never share a point.
bool Rectangle::contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }

bool Rectangle::containsPoint(const rt::Ref<Point>& p) const { return p && contains(p->x, p->y); }

bool Rectangle::containsRect(const rt::Ref<Rectangle>& r) const {
    if (!r) return false;
    // An empty rectangle must lie strictly inside, so one sitting on an edge is refused; a
    // rectangle with area may touch the edges.
    if (r->width <= 0 || r->height <= 0) return r->x > x && r->y > y && r->x + r->width < x + width && r->y + r->height < y + height;
    return r->x >= x && r->y >= y && r->x + r->width <= x + width && r->y + r->height <= y + height;
}

void Rectangle::copyFrom(const rt::Ref<Rectangle>& o) {
    if (o) setTo(o->x, o->y, o->width, o->height);
}

bool Rectangle::equals(const rt::Ref<Rectangle>& o) const {
    return o && o->x == x && o->y == y && o->width == width && o->height == height;
}

// Moves the edges outwards on both sides, so the size grows by twice the amount and the centre
// stays. Negative amounts shrink it and may leave a negative size, which isEmpty reports as empty.
void Rectangle::inflate(double dx, double dy) {
    x -= dx;
    width += dx * 2;
    y -= dy;
    height += dy * 2;
}

rt::Ref<Rectangle> Rectangle::intersection(const rt::Ref<Rectangle>& o) const {
    auto out = rt::make<Rectangle>();
    if (!o) return out;
    double x0 = std::max(x, o->x), y0 = std::max(y, o->y);
    double x1 = std::min(x + width, o->x + o->width), y1 = std::min(y + height, o->y + o->height);
    // Rectangles that merely touch have no overlap. (0, 0, 10, 10) and (5, 5, 10, 10) give (5, 5,
    // 5, 5).
    if (x1 <= x0 || y1 <= y0) return out;
    out->setTo(x0, y0, x1 - x0, y1 - y0);
    return out;
}

// intersection returns a rectangle even for null, so the result can be used unchecked.
bool Rectangle::intersects(const rt::Ref<Rectangle>& o) const { return !intersection(o)->isEmpty(); }

bool Rectangle::isEmpty() const { return width <= 0 || height <= 0; }

void Rectangle::offset(double dx, double dy) {
    x += dx;
    y += dy;
}

void Rectangle::setEmpty() { setTo(0, 0, 0, 0); }

void Rectangle::setTo(double x_, double y_, double w, double h) {
    x = x_;
    y = y_;
    width = w;
    height = h;
}

rt::Ref<Rectangle> Rectangle::unionWith(const rt::Ref<Rectangle>& o) const {
    // Empty rectangles add nothing; otherwise one at (0, 0) would stretch the result to the
    // origin. When both are empty, the result is a copy of this one.
    if (!o || o->isEmpty()) return clone();
    if (isEmpty()) return o->clone();
    double x0 = std::min(x, o->x), y0 = std::min(y, o->y);
    // The smallest rectangle around both: (0, 0, 10, 10) and (20, 5, 10, 10) give (0, 0, 30, 15).
    double x1 = std::max(x + width, o->x + o->width), y1 = std::max(y + height, o->y + o->height);
    return rt::make<Rectangle>(x0, y0, x1 - x0, y1 - y0);
}

std::string Rectangle::toString() {
    using rt::num::format;
    return "(x=" + format(x) + ", y=" + format(y) + ", width=" + format(width) + ", height=" + format(height) + ")";
}

}  // namespace platform::geom

using platform::geom::Rectangle;
RT_REGISTER(platform::geom::Rectangle, "platform.geom.Rectangle", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, width);
    RT_FIELD(c, height);
    RT_COMPUTED_GET(c, left);
    RT_COMPUTED_GET(c, right);
    RT_COMPUTED_GET(c, top);
    RT_COMPUTED_GET(c, bottom);
    RT_METHOD(c, clone);
    RT_METHOD(c, contains);
    RT_METHOD(c, containsPoint);
    RT_METHOD(c, containsRect);
    RT_METHOD(c, copyFrom);
    RT_METHOD(c, equals);
    RT_METHOD(c, inflate);
    RT_METHOD(c, intersection);
    RT_METHOD(c, intersects);
    RT_METHOD(c, isEmpty);
    RT_METHOD(c, offset);
    RT_METHOD(c, setEmpty);
    RT_METHOD(c, setTo);
    // Registered by an explicit name because union is a reserved word in C++.
    c.method("union", &Rectangle::unionWith);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < a.size() ? a[i].asFloat() : 0.0; };
        return rt::make<Rectangle>(arg(0), arg(1), arg(2), arg(3));
    });
}
