#pragma once
// A mutable axis-aligned rectangle handed by reference between display-list calls
// (source areas, clip areas, bounds).
#include <string>

#include "runtime/Reflect.h"

namespace platform::geom {

class Point;

class Rectangle : public rt::Object {
    RT_CLASS(Rectangle)
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    void construct(double x = 0, double y = 0, double width = 0, double height = 0);

    double get_left() const { return x; }
    double get_right() const { return x + width; }
    double get_top() const { return y; }
    double get_bottom() const { return y + height; }

    rt::Ref<Rectangle> clone() const;
    bool contains(double px, double py) const;
    bool containsPoint(const rt::Ref<Point>& point) const;
    bool containsRect(const rt::Ref<Rectangle>& rect) const;
    void copyFrom(const rt::Ref<Rectangle>& other);
    bool equals(const rt::Ref<Rectangle>& other) const;
    void inflate(double dx, double dy);
    // The overlap of both rectangles; an empty rectangle (all zero) when they do not overlap.
    rt::Ref<Rectangle> intersection(const rt::Ref<Rectangle>& other) const;
    bool intersects(const rt::Ref<Rectangle>& other) const;
    bool isEmpty() const;
    void offset(double dx, double dy);
    void setEmpty();
    void setTo(double x, double y, double width, double height);
    rt::Ref<Rectangle> unionWith(const rt::Ref<Rectangle>& other) const;
    std::string toString() override;
};

}  // namespace platform::geom
