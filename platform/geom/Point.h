#pragma once
// A mutable 2D point handed by reference between display-list calls (positions, offsets).
#include <string>

#include "runtime/Reflect.h"

namespace platform::geom {

class Point : public rt::Object {
    RT_CLASS(Point)
public:
    double x = 0;
    double y = 0;

    void construct(double x = 0, double y = 0);

    double get_length() const;
    rt::Ref<Point> add(const rt::Ref<Point>& other) const;
    rt::Ref<Point> subtract(const rt::Ref<Point>& other) const;
    rt::Ref<Point> clone() const;
    void copyFrom(const rt::Ref<Point>& other);
    bool equals(const rt::Ref<Point>& other) const;
    void normalize(double thickness);
    void offset(double dx, double dy);
    void setTo(double x, double y);
    std::string toString() override;

    static double distance(const rt::Ref<Point>& a, const rt::Ref<Point>& b);
    // The point at fraction f of the way from b to a (f = 1 gives a).
    static rt::Ref<Point> interpolate(const rt::Ref<Point>& a, const rt::Ref<Point>& b, double f);
    static rt::Ref<Point> polar(double length, double angle);
};

}  // namespace platform::geom
