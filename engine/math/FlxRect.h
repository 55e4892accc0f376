#pragma once
#include <string>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxPooled.h"
#include "runtime/Reflect.h"

namespace platform::geom {
class Rectangle;
}

namespace zazovu::math {

class FlxPoint;

// The engine's pooled axis-aligned rectangle (hit boxes, clip and frame rectangles, bounds).
// The four numbers are plain fields; the edge properties keep the opposite edge in place.
class FlxRect : public rt::Object, public util::IFlxPooled {
    RT_CLASS(FlxRect)
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool _weak = false;

    static const rt::Ref<util::FlxPool<FlxRect>>& get_pool();
    static rt::Ref<FlxRect> get(double x = 0, double y = 0, double width = 0, double height = 0);
    static rt::Ref<FlxRect> weak(double x = 0, double y = 0, double width = 0, double height = 0);

    // A rectangle outside the pool.
    void construct(double x = 0, double y = 0, double width = 0, double height = 0);

    double get_left() const { return x; }
    double set_left(double value);
    double get_right() const { return x + width; }
    double set_right(double value);
    double get_top() const { return y; }
    double set_top(double value);
    double get_bottom() const { return y + height; }
    double set_bottom(double value);
    bool get_isEmpty() const { return width == 0 || height == 0; }

    rt::Ref<FlxRect> set(double x = 0, double y = 0, double width = 0, double height = 0);
    // set without handing out a reference, for the frame path.
    void assign(double newX, double newY, double newWidth, double newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }
    rt::Ref<FlxRect> setSize(double width, double height);
    rt::Ref<FlxRect> setPosition(double x, double y);
    rt::Ref<FlxRect> offset(double dx, double dy);
    rt::Ref<FlxRect> copyFrom(const rt::Ref<FlxRect>& rect);
    rt::Ref<FlxRect> copyTo(const rt::Ref<FlxRect>& rect);
    rt::Ref<FlxRect> copyFromFlash(const rt::Ref<platform::geom::Rectangle>& flashRect);
    rt::Ref<platform::geom::Rectangle> copyToFlash(rt::Ref<platform::geom::Rectangle> flashRect = nullptr);
    bool containsPoint(const rt::Ref<FlxPoint>& point);
    // Strict: rectangles that only share an edge or a corner do not overlap.
    bool overlaps(const rt::Ref<FlxRect>& rect);
    bool equals(const rt::Ref<FlxRect>& rect);
    rt::Ref<FlxRect> unionWith(const rt::Ref<FlxRect>& rect);  // "union" by name
    rt::Ref<FlxRect> unionWithPoint(const rt::Ref<FlxPoint>& point);
    rt::Ref<FlxRect> fromTwoPoints(const rt::Ref<FlxPoint>& point1, const rt::Ref<FlxPoint>& point2);
    // The overlap, written into result; without an overlap result keeps its values.
    rt::Ref<FlxRect> intersection(const rt::Ref<FlxRect>& rect, rt::Ref<FlxRect> result = nullptr);
    rt::Ref<FlxRect> floor();
    rt::Ref<FlxRect> ceil();
    rt::Ref<FlxRect> round();
    std::string toString() override;

    void put() override;
    void putWeak();
    void destroy() override {}
};

}  // namespace zazovu::math
